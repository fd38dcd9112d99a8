#pragma once
// The game's vocabulary in one place: the scenes by build index and name, and the object
// names, tags, message names and status strings through which its parts find one another.
// Scripts, dumps and saved sessions show these texts, so they stay exactly as they are.
namespace game_names {

// Scenes, registered under these build indices and names.
inline constexpr int main_menu_scene = 0;
inline constexpr int level_select_scene = 1;
inline constexpr int match_scene = 2;
inline constexpr const char* main_menu_scene_name = "MainMenu";
inline constexpr const char* level_select_scene_name = "LevelSelect";
inline constexpr const char* match_scene_name = "Rallyfield";

// Tags.
inline constexpr const char* ball_tag = "ball";
inline constexpr const char* game_controller_tag = "GameController";
inline constexpr const char* wall_tag = "Wall";
inline constexpr const char* main_camera_tag = "MainCamera";

// Objects of the match.
inline constexpr const char* game_controller = "GameController";
inline constexpr const char* user_table = "UserSideTable";
inline constexpr const char* ai_table = "AiSideTable";
inline constexpr const char* character = "Sitting Disbelief";

// Messages and calls by name.
inline constexpr const char* serve_message = "Serve";
inline constexpr const char* start_move_call = "StartMove";

// The paddle that hit the ball last.
inline constexpr const char* user_bat = "ubat";
inline constexpr const char* ai_bat = "abat";

// The character's animator parameters.
inline constexpr const char* win_flag = "isWin";
inline constexpr const char* lose_flag = "isLose";

// The session's status of a lost level.
inline constexpr const char* lost_status = "Loose";

}  // namespace game_names
