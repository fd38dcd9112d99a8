#pragma once
// Runs one of the scripts in tests/scripts headless, with the bot ready for `autoplay`, as
// `rally run -- --headless --script` runs it, and hands back what its dumps showed.
#include <string>
#include <vector>

#include "app/host/run_options.h"
#include "match/dump_reader.h"

namespace rf::test {

/// The dumps of tests/scripts/`name` run with `options` (headless is set here); a script that
/// cannot be read or stops early fails the calling test.
std::vector<Dump> run_test_script(const std::string& name, RunOptions options);
/// The dumps of the script `text` run the same way.
std::vector<Dump> run_script_text(const std::string& text, RunOptions options);

}  // namespace rf::test
