/*
 * Turns a script, from a file or a string, into the dumps its run printed. Both entry points pass
 * a stream to run_commands, which parses it, plays it on a fresh HeadlessGame and reads the dumps
 * back from the captured output. Failures are EXPECTs, so the run continues and still returns a
 * list.
 */
#include "match/script_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/host/bot_runs.h"
#include "app/host/headless_game.h"
#include "app/host/script_driver.h"
#include "platform/base/log.h"

namespace rf::test {

namespace {
std::vector<Dump> run_commands(std::istream& in, const std::string& name, RunOptions options) {
    std::vector<ScriptCommand> commands;
    ScriptResult result;
    EXPECT_TRUE(parse_script(in, commands, result)) << name << ": " << result.message;
    // Set after the caller's options arrive, so no caller can turn it off.
    options.headless = true;
    log_set_echo(false);
    HeadlessGame game(options);
    install_autoplayer(game, options);
    std::ostringstream out;
    result = run_script(game, commands, out);
    EXPECT_TRUE(result.ok) << name << ": " << result.message;
    return read_dumps(out.str());
}
}  // namespace

std::vector<Dump> run_test_script(const std::string& name, RunOptions options) {
    std::ifstream file(std::string(RALLY_TEST_DATA_DIR) + "/scripts/" + name);
    EXPECT_TRUE(file) << name;
    return run_commands(file, name, std::move(options));
}

std::vector<Dump> run_script_text(const std::string& text, RunOptions options) {
    std::istringstream in(text);
    return run_commands(in, "script", std::move(options));
}

}  // namespace rf::test
