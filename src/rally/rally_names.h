#pragma once
// The match scene's vocabulary: the object names, tags, message names and status strings
// through which the rally's components find one another.
namespace rally_names {

inline constexpr const char* ball_tag = "ball";
inline constexpr const char* game_controller_tag = "GameController";
inline constexpr const char* wall_tag = "Wall";
inline constexpr const char* main_camera_tag = "MainCamera";
inline constexpr const char* user_table = "UserSideTable";
inline constexpr const char* ai_table = "AiSideTable";
inline constexpr const char* character = "Sitting Disbelief";

inline constexpr const char* serve_message = "Serve";
inline constexpr const char* start_move_call = "StartMove";

inline constexpr const char* user_bat = "ubat";
inline constexpr const char* ai_bat = "abat";

inline constexpr const char* win_flag = "isWin";
inline constexpr const char* lose_flag = "isLose";

inline constexpr const char* lost_status = "Loose";
inline constexpr const char* match_scene = "Rallyfield";

}  // namespace rally_names
