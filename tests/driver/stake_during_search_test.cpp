// The stake panel stays shown under the opponent search. Whatever reaches its stakes there, a
// tap at one (the search's dimming covers it) or a click the script hands to the button itself
// once the count is done, takes no second stake: the match is played for the one stake paid.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/host/headless_game.h"
#include "app/host/script_driver.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace rf {
namespace {

/// The centre of the 10-coin stake's button on the stake panel, as a tap would find it.
std::string stake_centre() {
    RunOptions options;
    options.headless = true;
    log_set_echo(false);
    HeadlessGame probe(options);
    GameObject* button = probe.engine().find_any("SlectTeamObj/Stake10");
    if (!button || !button->ui_rect()) return {};
    const UiRect r = *button->ui_rect();
    return std::to_string(int(r.x + r.width / 2)) + " " + std::to_string(int(r.y + r.height / 2));
}

std::string run(const std::string& script) {
    std::istringstream in(script);
    std::vector<ScriptCommand> commands;
    ScriptResult parsed;
    parse_script(in, commands, parsed);
    EXPECT_TRUE(parsed.ok) << parsed.message;
    RunOptions options;
    options.headless = true;
    options.seed = 3;
    log_set_echo(false);
    HeadlessGame game(options);
    std::ostringstream out;
    const ScriptResult r = run_script(game, commands, out);
    EXPECT_TRUE(r.ok) << r.message;
    return out.str();
}

/// The balance in a dump's copy of the profile; -1 when it has none.
int coins_in(const std::string& dump) {
    const std::string key = "\"store\":{";
    const auto store = dump.find(key);
    const auto at = store == std::string::npos ? store : dump.find("\"coins\":", store);
    return at == std::string::npos ? -1 : std::stoi(dump.substr(at + 8));
}

std::string tap(const std::string& at) {
    return "pointer move " + at + "\nframes 1\npointer down " + at + "\nframes 2\npointer up " + at + "\nframes 2\n";
}

TEST(StakeDuringSearch, NeitherATapNorAClickOnTheStakeUnderTheSearchTakesAnotherStake) {
    const std::string at = stake_centre();
    ASSERT_FALSE(at.empty());
    const std::string to_stakes =
        "frames 2\ntype FirstInputPanel/PlayerNameInptuField Ann\nclick FirstInputPanel/OK\nframes 2\n"
        "click MenuObj/Play\nframes 2\nclick SelectRacketObj/Next\nframes 2\nclick SelectTableObj/Next\nframes 2\n"
        "click DifficultyObj/Continue\nseconds 1\n";
    // A tap at the stake starts the search; the count of its 10 coins is done within a second.
    // Then, under the search: a tap at the same place, and a click given to its button.
    const std::string script = to_stakes + tap(at) + "seconds 2\n" + tap(at) + "click SlectTeamObj/Stake10\n" +
                               "seconds 1\ndump\nseconds 20\ndump\n";
    std::istringstream dumps(run(script));
    std::string during, after;
    std::getline(dumps, during);
    std::getline(dumps, after);
    // A first run's 60 coins, less the one stake of 10.
    EXPECT_EQ(coins_in(during), 50);
    EXPECT_NE(after.find("\"scene\":{\"index\":1"), std::string::npos) << "the search ends in the level selection";
    EXPECT_EQ(coins_in(after), 50);
}

}  // namespace
}  // namespace rf
