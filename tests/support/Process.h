#pragma once
// Runs a shell command and collects what it printed and how it ended.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace TestSupport {

struct ProcessOutcome {
    int exitCode = -1;   // -1: it did not start or did not exit on its own
    std::string output;  // its standard output (add 2>&1 to the command for errors too)
};

inline ProcessOutcome RunCommand(const std::string& command) {
    ProcessOutcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace TestSupport
