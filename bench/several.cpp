// Times camctl saving the settings of four cameras at once against saving one camera, each
// camera a simulated one behind its own pseudo-terminal, paced as a 115200 baud line. camctl runs
// as a process, as an integrator runs it; the two runs alternate, and the ratio is taken run by
// run, so a machine that drifts in speed drifts both. Goal: four cameras take at most 1.1 times
// one camera.
//
// usage: several [RUNS] [BAUD]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ExchangeTiming.h"
#include "sim/SimServer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCameras = 4;

// Runs camctl with `args` to its end, its output thrown away; seconds taken, or -1 when it failed.
double TimedCamctl(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(BENCH_CAMCTL)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, BENCH_CAMCTL, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// camctl's options for the first `count` cameras, then a save into `folder`.
std::vector<std::string> SaveArgs(const std::vector<std::unique_ptr<cam::sim::SimServer>>& servers,
                                  int count, int baud, const std::string& folder) {
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) args.insert(args.end(), {"--port", servers[i]->SlavePath()});
    args.insert(args.end(), {"--baud", std::to_string(baud), "save"});
    args.push_back(folder + (count == 1 ? "/one.cam" : "/cam{n}.cam"));
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    const int baud = argc > 2 ? std::atoi(argv[2]) : 115200;
    std::vector<std::unique_ptr<cam::sim::SimServer>> servers;
    for (int i = 0; i < kCameras; ++i) {
        cam::sim::SimConfig config;
        config.lineBaud = baud;
        servers.push_back(std::make_unique<cam::sim::SimServer>(config));
        if (!servers.back()->Start()) {
            std::fprintf(stderr, "several: no pseudo-terminal for camera %d\n", i + 1);
            return 1;
        }
        servers.back()->SetBaud(baud);
    }
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("camctl-several-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    std::vector<double> one, four, ratios;
    for (int r = 0; r <= runs; ++r) {  // the first pair warms up and is not counted
        const double a = TimedCamctl(SaveArgs(servers, 1, baud, folder));
        const double b = TimedCamctl(SaveArgs(servers, kCameras, baud, folder));
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "several: camctl save failed\n");
            return 1;
        }
        if (r == 0) continue;
        one.push_back(a);
        four.push_back(b);
        ratios.push_back(b / a);
    }
    std::filesystem::remove_all(folder);
    for (auto& server : servers) server->Stop();
    std::printf("camctl save at %d baud, %d runs each (median)\n", baud, runs);
    std::printf("  one camera:   %7.1f ms\n", 1000 * bench::Median(one));
    std::printf("  %d cameras:    %7.1f ms\n", kCameras, 1000 * bench::Median(four));
    std::printf("  ratio:        %7.3f  (goal: at most 1.1; min %.3f, max %.3f)\n",
                bench::Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
