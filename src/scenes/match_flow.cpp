#include "scenes/match_flow.h"

#include <string>

#include "common/game_names.h"
#include "match/ActivitySound.h"
#include "match/GameManager.h"
#include "match/GameTutorial.h"
#include "match/LevelManager.h"
#include "match/loadingAnimation.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderable.h"
#include "rally/AI_Player.h"
#include "rally/Human_Player.h"
#include "scenes/content/chat_pictures.h"
#include "scenes/content/designs.h"
#include "scenes/content/flags.h"
#include "scenes/content/game_meshes.h"
#include "scenes/content/icons.h"
#include "scenes/content/level_table.h"
#include "scenes/content/sounds.h"
#include "scenes/content/ui_kit.h"
#include "scenes/hud_lines.h"
#include "scenes/match_rig.h"
#include "scenes/result_lines.h"
#include "scenes/tutorial_by_play.h"
#include "scenes/match_calls.h"
#include "scenes/score_pop.h"

namespace rf {
namespace {

using namespace content;

// --- Layout of the match's interface (canvas pixels) -------------------------------------------
// The HUD sits on one strip across the top: the balance, then each side's flag, name and score
// either side of the clock, the buttons at the right; the level's line runs under the clock.
constexpr UiRect kHudStripRect{0, 0, 1280, 108};
constexpr Color kHudStrip = look::hex(0x0e1422);
constexpr UiRect kCoinsRect{16, 12, 220, 46};
constexpr UiRect kMyFlagRect{246, 20, 48, 32};
constexpr UiRect kMyNameRect{298, 12, 176, 48};
constexpr UiRect kOppNameRect{806, 12, 176, 48};
constexpr UiRect kOppFlagRect{986, 20, 48, 32};
constexpr UiRect kTimerRect{560, 10, 160, 56};
constexpr UiRect kBonusTimeRect{585, 112, 110, 40};
constexpr UiRect kLevelLineRect{240, 68, 800, 34};
constexpr UiRect kPauseRect{1196, 10, 68, 52};
constexpr UiRect kHelpRect{1120, 10, 68, 52};
constexpr UiRect kChatRect{1044, 10, 68, 52};
// Names longer than this many letters take a smaller size so they stay clear of the score.
constexpr std::size_t kLongName = 10;
constexpr UiRect kMyPictureRect{150, 190, 80, 80};
constexpr UiRect kOppPictureRect{1060, 160, 80, 80};
constexpr float kPictureButton = 84;
// Under the HUD, across the middle: where a won game says what of the tutorial is left.
constexpr UiRect kTutorialLeftRect{140, 120, 1000, 44};
// Under the HUD, over the far wall (above the opponent's head): whose serve, and the game's state.
constexpr UiRect kServeLineRect{440, 110, 400, 48};
constexpr UiRect kCallLineRect{440, 158, 400, 36};
// --- Sound levels ----------------------------------------------------------------------------
constexpr float kCountdownVolume = 0.8f;

/// A centred column of buttons in a modal panel's box, from `top` down.
UiRect column_button(int row, float top, float width = 320, float height = 64) {
    return {(kCanvasWidth - width) / 2, top + float(row) * (height + 16), width, height};
}

struct Flow {
    Engine& e;
    LevelManager& lm;
    GameObject& root;   // the controller's object; stays active for the whole match
    MatchRig& rig;
};

// The logos worn by the rackets and laid on the table, in their carrier's own frame (metres).
// A racket's disc is 0.03 thick: the logo sits on the face its player's camera sees.
constexpr float kRacketLogoSize = 0.24f;
constexpr float kRacketLogoLift = 0.017f;
constexpr float kTableLogoSize = 0.8f;

/// One logo per design on `carrier` (a racket, the table), all hidden: the controller shows the
/// one in use. They are children, so they move with their carrier. Without a carrier (a flow
/// built with no table) they stand alone.
std::vector<GameObject*> worn_logos(Engine& e, const std::string& group, GameObject* carrier, Vec3 at, Vec3 size,
                                    const std::vector<std::shared_ptr<const Texture>>& badges) {
    GameObject& holder = e.create(group, carrier);
    holder.set_local_position(at);
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < badges.size(); ++i) {
        GameObject& logo = e.create(group + std::to_string(i), &holder);
        logo.set_local_position({});
        auto& look = logo.add<MeshRenderer>();
        look.mesh = content::box_mesh(size);
        look.size = size;
        look.material = std::make_shared<Material>();
        look.material->name = badges[i]->name;
        look.material->texture = badges[i];
        logo.set_active(false);
        out.push_back(&logo);
    }
    return out;
}

Text& name_label(Engine& e, std::string name, UiRect where, const std::string& shown, TextAlign align,
                 GameObject* strip) {
    const float size = shown.size() > kLongName ? type::kCaption : type::kBody;
    Text& text = ui_label(e, std::move(name), where, shown, size, strip, look::kText, align);
    text.rich = false;   // a typed name is shown as typed, markup and all
    return text;
}

void build_hud(Flow& f, int level, const Level_Data* row) {
    Engine& e = f.e;
    LevelManager& lm = f.lm;
    // A solid strip under the HUD, so nothing of the hall shows through the scores; the scores
    // (made with the rig) join it so they draw over it.
    GameObject& strip = ui_box(e, "HudStrip", kHudStripRect, kHudStrip);
    strip.get<Image>()->takes_pointer = false;   // a drag over it still moves the racket
    for (Text* score : {f.rig.user_script ? f.rig.user_script->show_points : nullptr,
                        f.rig.ai_script ? f.rig.ai_script->show_points : nullptr})
        if (score) score->object().set_parent(&strip);
    name_label(e, "PlayerName", kMyNameRect, hud_player_name(), TextAlign::Right, &strip);
    name_label(e, "OpponentName", kOppNameRect, hud_opponent_name(), TextAlign::Left, &strip);
    ui_label(e, "LevelLine", kLevelLineRect, hud_level_line(level, row, level == kTutorialLevel), type::kCaption + 2,
             &strip, look::kTextDim);
    // The balance beside a coin, on a rounded plate.
    ui_box(e, "CoinsBack", kCoinsRect, look::kHud, nullptr, look::kHudRadius);
    const float coin = kCoinsRect.height - 10;
    ui_image(e, "CoinIcon", {kCoinsRect.x + 8, kCoinsRect.y + 5, coin, coin}, icon_sprite(Icon::Coin));
    const UiRect balance{kCoinsRect.x + coin + 18, kCoinsRect.y, kCoinsRect.width - coin - 26, kCoinsRect.height};
    lm.Coins = &ui_label(e, "Coins", balance, "0", type::kBody + 2, nullptr, look::kGold, TextAlign::Left);
    lm.MyFlag = &ui_image(e, "MyFlag", kMyFlagRect, nullptr);
    lm.OppFlag = &ui_image(e, "OppFlag", kOppFlagRect, nullptr);

    // The player sees the back (-z) of their own racket and the front (+z) of the opponent's,
    // which is turned to face them; the table's logo lies on the far half's top.
    const Vec3 racket_logo{kRacketLogoSize, kRacketLogoSize, 0.004f};
    lm.RacketLogo = worn_logos(e, "RacketLogo", f.rig.user_racket_face ? f.rig.user_racket_face : f.rig.user_paddle,
                               {0, 0, -kRacketLogoLift}, racket_logo,
                               racket_design_badges());
    lm.AI_RacketLogo = worn_logos(e, "AI_RacketLogo", f.rig.ai_paddle, {0, 0, kRacketLogoLift}, racket_logo,
                                  racket_design_badges());
    const float table_lift = f.rig.far_table ? f.rig.far_table->get<MeshRenderer>()->size.y / 2 + 0.002f : 0.f;
    lm.TableLogo = worn_logos(e, "TableLogo", f.rig.far_table, {0, table_lift, 0}, {kTableLogoSize, 0.002f, kTableLogoSize},
                              table_design_badges());

    GameObject& timer = ui_box(e, "Timer", kTimerRect, look::kHud);
    lm.Game_Elements.Timer = &timer;
    lm.Game_Elements.Timer_txt = &ui_label(e, "Timer_txt", kTimerRect, "00:00", 40, &timer);
    lm.BonusTimeText = &ui_label(e, "BonusTime", kBonusTimeRect, "", 28, &timer, Color{0.45f, 0.9f, 0.5f, 1});
    lm.BonusTimeText->object().set_active(false);

    // The calls of the match, and each score growing for a moment as it changes.
    if (f.rig.ball_script && f.rig.user_script && f.rig.ai_script) {
        auto& calls = f.root.add<MatchCalls>();
        calls.ball = f.rig.ball_script;
        calls.player = f.rig.user_script;
        calls.computer = f.rig.ai_script;
        calls.scoring = f.rig.scoring;
        calls.serve_line = &ui_label(e, "ServeLine", kServeLineRect, "", type::kHeading, nullptr, look::kText);
        calls.call_line = &ui_label(e, "CallLine", kCallLineRect, "", type::kBody, nullptr, look::kGold);
        auto& pop = f.root.add<ScorePop>();
        pop.scores = {f.rig.user_script->show_points, f.rig.ai_script->show_points};
    }

    ui_icon_button(e, "PauseButton", kPauseRect, icon_sprite(Icon::Pause), [&lm] { lm.PauseGame(); });
    ui_icon_button(e, "InstructionButton", kHelpRect, icon_sprite(Icon::Help), [&lm] { lm.ShowInstruction(); });
    ui_icon_button(e, "MessageButton", kChatRect, icon_sprite(Icon::Chat), [&lm] { lm.OnMessages(); });
}

void build_chat(Flow& f) {
    Engine& e = f.e;
    LevelManager& lm = f.lm;
    lm.EmojiesSprites = chat_picture_sprites();
    lm.EmojiImage = &ui_image(e, "EmojiImage", kMyPictureRect, nullptr).object();
    lm.EmojiImage->set_active(false);
    lm.OppEmojiImage = &ui_image(e, "OppEmojiImage", kOppPictureRect, nullptr).object();
    lm.OppEmojiImage->set_active(false);

    const auto& pictures = lm.EmojiesSprites;
    const float gap = 12;
    const float width = float(pictures.size()) * (kPictureButton + gap) + gap + kPictureButton;
    const UiRect box{(kCanvasWidth - width) / 2, 590, width, kPictureButton + 2 * gap};
    GameObject& panel = ui_box(e, "MessagePanel", box, look::kPanel);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const UiRect r{box.x + gap + float(i) * (kPictureButton + gap), box.y + gap, kPictureButton, kPictureButton};
        auto sprite = pictures[i];
        auto& button = ui_button(e, "Picture" + std::to_string(i), r, "", [&lm, sprite] { lm.ONMessageSend(sprite); },
                                 &panel, look::kButtonQuiet);
        button.object().get<Image>()->sprite = sprite;
    }
    const UiRect close{box.x + box.width - gap - kPictureButton, box.y + gap, kPictureButton, kPictureButton};
    GameObject* panel_ptr = &panel;
    ui_button(e, "Close", close, "X", [panel_ptr] { panel_ptr->set_active(false); }, &panel, look::kButtonQuiet);
    panel.set_active(false);
    lm.MessagePanel = &panel;
}

/// A result panel: its title, the three lines of what the game gave, then its buttons.
GameObject& result_panel(Flow& f, const char* name, const char* title, Color title_color, bool won, int buttons) {
    Engine& e = f.e;
    constexpr float kBoxW = 600, kLinesTop = 230, kLineH = 44;
    const float box_h = 240 + float(buttons) * 80;
    GameObject& panel = modal_panel(e, name, kBoxW, box_h);
    const float top = (kCanvasHeight - box_h) / 2;
    ui_label(e, "Title", {240, top + 20, 800, 70}, title, type::kTitle, &panel, title_color);
    auto& lines = panel.add<ResultLines>();
    lines.player = f.rig.user_script;
    lines.computer = f.rig.ai_script;
    lines.won = won;
    const float y = top + 100;
    lines.score = &ui_label(e, "Score", {240, y, 800, kLineH}, "", type::kHeading, &panel, look::kText);
    lines.coins = &ui_label(e, "Coins", {240, y + kLineH + 6, 800, kLineH - 8}, "", type::kBody, &panel,
                            won ? look::kGold : look::kBad);
    lines.progress = &ui_label(e, "Progress", {240, y + 2 * kLineH, 800, kLineH - 8}, "", type::kCaption + 2, &panel,
                               look::kTextDim);
    (void)kLinesTop;
    return panel;
}

void build_result_panels(Flow& f) {
    Engine& e = f.e;
    LevelManager& lm = f.lm;
    auto& g = lm.Game_Elements;
    auto next = [&lm] { lm.NextLevel(); };
    auto again = [&lm] { lm.PlayAgain(); };
    auto levels = [&lm] { lm.RetryLevel(); };   // leads to level selection, and says so
    auto menu = [&lm] { lm.MainMenu(); };
    auto buttons_from = [](int count) { return (kCanvasHeight - (240 + float(count) * 80)) / 2 + 240; };

    g.LevelComplete = &result_panel(f, "LevelComplete", "Level Complete!", look::kGold, true, 4);
    const float complete = buttons_from(4);
    ui_button(e, "Next", column_button(0, complete), "Next level", next, g.LevelComplete);
    ui_button(e, "PlayAgain", column_button(1, complete), "Play again", again, g.LevelComplete, look::kButtonQuiet);
    ui_button(e, "Retry", column_button(2, complete), "Levels", levels, g.LevelComplete, look::kButtonQuiet);
    ui_button(e, "MainMenu", column_button(3, complete), "Main Menu", menu, g.LevelComplete, look::kButtonQuiet);

    g.FinalComplete = &result_panel(f, "FinalComplete", "Every level won!", look::kGold, true, 3);
    const float final_top = buttons_from(3);
    ui_button(e, "PlayAgain", column_button(0, final_top), "Play again", again, g.FinalComplete);
    ui_button(e, "Retry", column_button(1, final_top), "Levels", levels, g.FinalComplete, look::kButtonQuiet);
    ui_button(e, "MainMenu", column_button(2, final_top), "Main Menu", menu, g.FinalComplete, look::kButtonQuiet);

    g.LevelFailed = &result_panel(f, "LevelFailed", "Level Failed", look::kBad, false, 3);
    const float failed = buttons_from(3);
    ui_button(e, "PlayAgain", column_button(0, failed), "Play again", again, g.LevelFailed);
    ui_button(e, "Retry", column_button(1, failed), "Levels", levels, g.LevelFailed, look::kButtonQuiet);
    ui_button(e, "MainMenu", column_button(2, failed), "Main Menu", menu, g.LevelFailed, look::kButtonQuiet);
}

void build_pause_and_exit(Flow& f) {
    Engine& e = f.e;
    LevelManager& lm = f.lm;
    auto& g = lm.Game_Elements;
    constexpr float kFirstButtonY = 250;

    // A box that fits its title and three buttons, centred: 120 for the title, 3 x 80 below.
    g.GamePause = &modal_panel(e, "GamePause", 560, 400);
    GameObject* pause = g.GamePause;
    ui_label(e, "Title", {240, 180, 800, 70}, "Paused", type::kTitle, pause);
    ui_button(e, "Resume", column_button(0, kFirstButtonY + 20), "Resume", [&lm] { lm.ResumeGame(); }, pause);
    ui_button(e, "Retry", column_button(1, kFirstButtonY + 20), "Levels", [&lm] { lm.RetryLevel(); }, pause,
              look::kButtonQuiet);

    // Leaving from the pause asks first; the question takes the pause panel's place, and No
    // brings the pause panel back.
    g.GameExit = &modal_panel(e, "GameExit", 560, 260);
    GameObject* exit = g.GameExit;
    ui_button(e, "Exit", column_button(2, kFirstButtonY + 20), "Main Menu",
              [exit, pause] {
                  exit->set_active(true);
                  pause->set_active(false);
              },
              pause, look::kButtonQuiet);
    ui_label(e, "Title", {240, 260, 800, 60}, "Leave the match?", type::kHeading, exit);
    ui_button(e, "Yes", {380, 350, 240, 64}, "Yes", [&lm] { lm.MainMenu(); }, exit);
    ui_button(e, "No", {660, 350, 240, 64}, "No",
              [exit, pause] {
                  exit->set_active(false);
                  pause->set_active(true);
              },
              exit, look::kButtonQuiet);
}

void build_instructions(Flow& f) {
    Engine& e = f.e;
    LevelManager& lm = f.lm;
    auto& g = lm.Game_Elements;

    g.Instruction_Panel = &modal_panel(e, "Instruction_Panel", 800, 420);
    ui_label(e, "Title", {240, 170, 800, 60}, "How to win this level", 44, g.Instruction_Panel, look::kGold);
    g.InstructionText = &ui_label(e, "InstructionText", {280, 250, 720, 190}, "", 32, g.Instruction_Panel);
    ui_button(e, "Close", column_button(0, 470), "Play", [&lm] { lm.HideInstruction(); }, g.Instruction_Panel);

    // Shown at the first match of a run only; the match waits behind it.
    lm.Instructions = &modal_panel(e, "Instructions", 860, 460);
    ui_label(e, "Title", {240, 150, 800, 60}, "How to play", 48, lm.Instructions, look::kGold);
    ui_label(e, "Text", {250, 220, 780, 220}, first_match_instructions(!e.app().played_by_finger()), 32, lm.Instructions);
    ui_button(e, "GotIt", column_button(0, 470), "Got it!", [&lm] { lm.ResumeGame(); }, lm.Instructions);
}

void build_loading(Flow& f) {
    auto& g = f.lm.Game_Elements;
    g.LoadingScreen = &ui_box(f.e, "LoadingScreen", {0, 0, kCanvasWidth, kCanvasHeight}, look::kPanel);
    auto& label = ui_label(f.e, "LoadingText", {540, 320, 400, 80}, "Loading", 48, g.LoadingScreen);
    label.align = TextAlign::Left;
    label.object().add<loadingAnimation>().Loading_text = "Loading";
    g.LoadingScreen->set_active(false);
}

void build_sounds(Flow& f) {
    Engine& e = f.e;
    LevelManager& lm = f.lm;
    auto& s = lm.SFX_Elements;
    auto& watcher = f.root.add<ActivitySound>();

    GameObject& music = e.create("Background_SFX");
    auto& music_source = music.add<AudioSource>();
    music_source.clip = background_music();
    music_source.loop = true;
    music_source.volume = kMusicVolume;
    watcher.watch(music_source);
    s.Background_SFX = &music;

    s.FXAudioSource = &e.create("FXAudioSource").add<AudioSource>();
    s.LevelCompleteSFX = level_complete_sound();
    s.LevelFailedSFX = level_failed_sound();

    GameObject& countdown = e.create("CoundDownSFX");
    auto& countdown_source = countdown.add<AudioSource>();
    countdown_source.clip = countdown_sound();
    countdown_source.loop = true;
    countdown_source.volume = kCountdownVolume;
    countdown.set_active(false);
    watcher.watch(countdown_source);
    s.CoundDownSFX = &countdown;

    lm.hitSound = table_hit_sound();
    lm.GroundhitSound = ground_hit_sound();
}

void build_tutorial(Flow& f) {
    Engine& e = f.e;
    GameObject& holder = e.create("GameTutorial");
    auto& tutorial = holder.add<GameTutorial>();
    // At the left under the HUD: clear of the ball, both rackets and the table.
    const UiRect frame{16, 124, 300, 240};
    // The panel is the holder's first child so the steps draw over it and take the clicks.
    tutorial.MsgPanel = &ui_box(e, "MsgPanel", frame, look::kPanel, &holder, look::kPanelRadius);
    tutorial.MsgPanel->set_active(false);
    const auto& steps = tutorial_steps(!e.app().played_by_finger());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int number = int(i) + 1;
        GameObject& step = e.create("Step" + std::to_string(number), &holder);
        step.set_ui_rect(frame);
        ui_label(e, "Text", {frame.x + 16, frame.y + 12, frame.width - 32, frame.height - 100}, steps[i], type::kCaption + 2, &step,
                 Color::white(), TextAlign::Left);
        GameTutorial* t = &tutorial;
        ui_button(e, "OK", {frame.x + (frame.width - 140) / 2, frame.y + frame.height - 80, 140, 64}, "OK",
                  [t, number] { t->ShowInstruction(number); }, &step);
        step.set_active(false);
        tutorial.Instruction.push_back(&step);
    }
    // The steps complete by play too, and a won game with steps left says so.
    auto& by_play = holder.add<TutorialByPlay>();
    by_play.tutorial = &tutorial;
    by_play.player = f.rig.user_script;
    by_play.ball = f.rig.ball_script;
    by_play.scoring = f.rig.scoring;
    by_play.left_line = &ui_label(e, "TutorialLeft", kTutorialLeftRect, "", type::kBody, nullptr, look::kGold);
    by_play.left_line->object().set_active(false);
}

}  // namespace

void build_match_flow(Engine& engine, MatchRig& rig) {
    GameObject& controller = engine.create(game_names::game_controller);
    controller.set_tag(game_names::game_controller_tag);
    auto& lm = controller.add<LevelManager>();
    rig.game_controller = &controller;

    // The level's time and objectives are this scene's values, taken from its row of the table.
    lm.Levels = level_table();
    const int level = GameManager::Instance().CurrentLevel;
    const bool known = level >= 1 && level <= int(lm.Levels.size());
    lm.Objectives = known ? lm.Levels[std::size_t(level - 1)].Objective : 1;
    lm.LevelTime = known ? lm.Levels[std::size_t(level - 1)].LevelTime : 0;

    lm.FlagImg = flag_sprites();
    lm.RacketSelTexture = racket_design_textures();
    lm.TableSelTexture = table_design_textures();
    lm.RacketMaterial = rig.user_racket_material;
    lm.TableMaterial = rig.table_material;
    lm.AI_Matrial = rig.ai_racket_material;
    lm.PlayerMain = rig.user_paddle;

    Flow flow{engine, lm, controller, rig};
    build_sounds(flow);
    build_hud(flow, level, known ? &lm.Levels[std::size_t(level - 1)] : nullptr);
    // The chat's pictures show for a moment over the tutorial's panel, which shares their corner.
    if (level == kTutorialLevel) build_tutorial(flow);
    build_chat(flow);
    // Later objects draw over earlier ones: the loading screen covers everything.
    build_instructions(flow);
    build_pause_and_exit(flow);
    build_result_panels(flow);
    build_loading(flow);
}

}  // namespace rf
