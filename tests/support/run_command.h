#pragma once
// Runs one of the built executables as a player or an author would, and
// collects its exit status and everything it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace quiver::test {

struct CommandRun {
    int status;
    std::string output;
};

// `program` is a file in the build's bin/; `environment` is prepended as VAR=value pairs.
inline CommandRun runProgram(const std::string& program, const std::string& args, const std::string& environment = "") {
    std::string command = (environment.empty() ? "" : "env " + environment + " ") + std::string(QUIVER_TEST_BIN_DIR) +
                          "/" + program + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace quiver::test
