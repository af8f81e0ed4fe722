// deepisle-services: the publisher's web services on 127.0.0.1 for local play and tests.
//   deepisle-services --port 8080 --vacation true
//   deepisle-services -- build/app/deepisle --services {url}   (serves while the command runs)
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "services/ServicesServer.h"

namespace {

// The signal handler does nothing but set this flag; stopping the server joins a thread, which has
// no place in a handler, so main polls and does it.
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

// Runs the command and returns an exit code for this process to pass on. The vector is taken by
// value because its arguments are rewritten in place.
int RunCommand(std::vector<std::string> command, const std::string& url) {
    for (auto& arg : command)
        for (size_t at = arg.find("{url}"); at != std::string::npos; at = arg.find("{url}", at + url.size()))
            arg.replace(at, 5, url);
    std::vector<char*> argv;
    // These pointers lead into the strings of command, so the {url} replacement has to be finished
    // first and command must not change before execvp.
    for (auto& arg : command) argv.push_back(arg.data());
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::cerr << "deepisle-services: cannot start the command\n";
        return 127;
    }
    if (child == 0) {
        // Returns only on failure. The child then leaves through _exit, which skips the parent's
        // exit handlers and buffered output, with 127 as shells use for a command that cannot be
        // run.
        execvp(argv[0], argv.data());
        std::cerr << "deepisle-services: cannot run " << command[0] << "\n";
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so EINTR means waiting
    // again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Follows the shell convention: exit code 3 stays 3, while a child killed by signal 9 gives
    // 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{
        "deepisle-services: the game's web services on 127.0.0.1 (switches, holiday, identity, revenue, privacy)"};
    deepisle::ServicesAnswers a;
    a.appCode = "0123456789abcdef0123456789abcdef";
    a.publisherKey = "0123456789abcdef0123456789abcdef01234567";
    int port = 0;
    std::string portFile;
    std::vector<std::string> command;
    cli.add_option("--port", port, "Port on 127.0.0.1 (default: a free one, printed at start)");
    cli.add_option("--port-file", portFile, "Write the port to FILE once serving");
    cli.add_option("--authentication", a.authentication, "Switch: real-name verification required (true)");
    cli.add_option("--anti-addiction", a.antiAddiction, "Switch: the minor's play-time limit applies (true)");
    cli.add_option("--half-screen-advert", a.halfScreenAdvert, "Switch: half-screen interstitials (true)");
    cli.add_option("--full-screen-advert", a.fullScreenAdvert, "Switch: full-screen interstitials (false)");
    cli.add_option("--envelope", a.envelope, "Wrap the switch and holiday records in {code, data} (false)");
    cli.add_option("--vacation", a.vacation, "Today is a holiday (false)");
    cli.add_option("--refuse-identity", a.refuseIdentity, "Refuse every well-formed name and number (false)");
    cli.add_option("--refuse-repeat", a.refuseRepeat,
                   "With --refuse-identity: the refusal's message this many times over, to see a long server text on "
                   "the form (1)")
        ->check(CLI::Range(1, 1 << 20));
    cli.add_option("--ecpm", a.ecpm, "The eCPM the revenue report answers (8)");
    cli.add_option("--app-code", a.appCode, "The identity API's app code it expects");
    cli.add_option("--publisher-key", a.publisherKey, "The publisher key the report's signature uses");
    cli.add_option(
        "command", command,
        "After --: a command to serve for while it runs ({url} becomes the server's URL); its exit code is ours");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    deepisle::ServicesServer server(a);
    if (!server.Start(port)) {
        std::cerr << "deepisle-services: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    if (!portFile.empty()) std::ofstream(portFile) << server.port() << "\n";
    if (!command.empty()) {
        const int code = RunCommand(command, server.Url());
        server.Stop();
        return code;
    }
    std::cout << "deepisle-services listening on " << server.Url() << std::endl;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
