// The game's command line: --help names every option the parser takes, one line each, and
// --version prints the build's version.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/run_options.h"
#include "game_command.h"
#include "rally_version.h"

namespace rf {
namespace {

// Puts a program name in front because the parser takes a C argument list, where the first entry
// is the program. The vector is a private copy, since argv needs writable characters.
std::optional<RunOptions> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "rallyfield");
    std::vector<char*> argv;
    // The pointers are taken only after the insert above; inserting later could move the strings
    // and leave argv dangling.
    for (auto& a : args) argv.push_back(a.data());
    return parse_run_options(int(argv.size()), argv.data(), error);
}

/// A value the option accepts, read off its help: the first of "a|b|c", the low end of "0..1".
std::string sample_value(const std::string& value) {
    // An empty value marks a plain flag, and the caller then passes the option alone.
    if (value.empty()) return "";
    // N stands for a number, so it must be caught before the fallback: "x" would be no number.
    if (value == "N") return "1";
    if (auto bar = value.find('|'); bar != std::string::npos) return value.substr(0, bar);
    if (auto dots = value.find(".."); dots != std::string::npos) return value.substr(0, dots);
    return "x";
}

TEST(CommandLine, EveryOptionInTheHelpIsAccepted) {
    for (const auto& option : run_option_help()) {
        std::vector<std::string> args{option.name};
        if (const std::string v = sample_value(option.value); !v.empty()) args.push_back(v);
        std::string error;
        EXPECT_TRUE(parse(args, error).has_value()) << option.name << ": " << error;
    }
}

// An option added to the parser without a help line fails here, naming it.
TEST(CommandLine, EveryOptionTheParserKnowsHasAHelpLine) {
    // Reads the parser's own source text. If that file moves, the check below stops the test,
    // where an empty text would let the loop pass without comparing anything.
    std::ifstream source(std::string(RALLY_TEST_DATA_DIR) + "/../src/app/host/run_options.cpp");
    ASSERT_TRUE(source.good());
    std::stringstream text;
    text << source.rdbuf();
    const std::string code = text.str();
    std::set<std::string> documented;
    for (const auto& option : run_option_help()) documented.insert(option.name);
    // Matches comparisons written exactly as a == "--name" and captures the name. The backslash
    // before the last quote keeps the raw string from ending there, since a closing bracket
    // followed directly by a quote is its terminator.
    const std::regex compared(R"(a == "(--[a-z-]+)\")");
    int found = 0;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), compared); it != std::sregex_iterator(); ++it) {
        ++found;
        EXPECT_TRUE(documented.count((*it)[1].str())) << (*it)[1].str() << " has no line in run_option_help()";
    }
    // Guards the pattern itself: if the parser's comparisons were written differently, nothing
    // would match and the loop would pass idly. More matches than documented names are allowed,
    // because found also counts repeats.
    EXPECT_GE(found, int(documented.size()));
}

TEST(CommandLine, TheHelpHasOneLinePerOption) {
    const std::string usage = run_usage();
    for (const auto& option : run_option_help()) {
        // The newline and indent tie the match to the start of a help line, so a mention of the
        // option inside another line's text does not count. An option with a value must also be
        // followed by a space.
        const std::string start = "\n  " + std::string(option.name) + (*option.value ? " " : "");
        const auto at = usage.find(start);
        ASSERT_NE(at, std::string::npos) << option.name;
        // Searches from at + 1 because start itself begins with a newline; from at, the line would
        // come out empty.
        const auto end = usage.find('\n', at + 1);
        EXPECT_NE(usage.substr(at, end - at).find(option.text), std::string::npos) << option.name;
    }
}

TEST(CommandLine, AnUnknownOptionIsRefusedByName) {
    std::string error;
    EXPECT_FALSE(parse({"--colour", "red"}, error).has_value());
    EXPECT_NE(error.find("--colour"), std::string::npos) << error;
}

std::string run_game(const std::string& args, int& status) {
    const test::CommandResult run = test::run_command(test::game_executable() + " " + args);
    status = run.status;
    return run.output;
}

TEST(CommandLine, TheExecutablePrintsItsVersionAndHelp) {
    int status = -1;
    // The output holds standard error too, so a stray log line also breaks this exact comparison.
    EXPECT_EQ(run_game("--version", status), "rallyfield " + std::string(build::kVersion) + "\n");
    EXPECT_EQ(status, 0);
    // regex_match has to cover the whole string: "1.2.3" passes, while "1.2" and "1.2.3-x" do not.
    EXPECT_TRUE(std::regex_match(std::string(build::kVersion), std::regex(R"(\d+\.\d+\.\d+)"))) << build::kVersion;
    EXPECT_EQ(run_game("--help", status), run_usage());
    EXPECT_EQ(status, 0);
    const std::string refused = run_game("--colour red", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(refused.find("--help"), std::string::npos) << refused;
}

}  // namespace
}  // namespace rf
