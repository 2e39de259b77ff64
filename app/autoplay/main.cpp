// village-autoplay: plays the game headless as a player would and reports what it reached.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"

// Exit codes: 0 when the run has no failures, 1 when it has some or the report cannot be written,
// 2 for bad arguments.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Autoplay::OptionsParse parse = Autoplay::ParseOptions(args);
    if (!parse.error.empty()) {
        std::fprintf(stderr, "village-autoplay: %s\n%s\n", parse.error.c_str(), Autoplay::Usage().c_str());
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const Autoplay::PlayReport report = Autoplay::Play(parse.options);
    // Taken before the report is turned into JSON, so only Play is timed, on a clock that
    // wall-clock changes do not touch.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto json = report.ToJson();
    if (parse.options.report) {
        std::ofstream out(*parse.options.report);
        out << Autoplay::ReportText(json, 2) << "\n";
        // One check covers opening and writing, since a stream that failed to open stays failed.
        if (!out) {
            std::fprintf(stderr, "village-autoplay: cannot write %s\n", parse.options.report->c_str());
            return 1;
        }
    }
    // json is const, so reading a key does not create it: ToJson has to supply the summary.
    std::printf("village-autoplay: %s\n", Autoplay::ReportText(json["summary"]).c_str());
    auto list = [](const std::vector<std::string>& names) {
        std::string text;
        for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
        return text.empty() ? std::string("none") : text;
    };
    std::printf("played %.0f game minutes in %.1f s: %.2f game minutes a second\n", parse.options.gameMinutes, seconds,
                seconds > 0 ? parse.options.gameMinutes / seconds : 0.0);
    // A copy: the reasons appended below are for printing and do not reach the report.
    std::vector<std::string> neverOpened = report.WindowsNeverOpened();
    for (auto& window : neverOpened)
        if (auto why = report.closedByData.find(window); why != report.closedByData.end())
            window += " (no player can open it: " + why->second + ")";
    std::printf("windows never opened: %s\n", list(neverOpened).c_str());
    std::printf("features never used: %s\n", list(report.FeaturesNeverUsed()).c_str());
    // Set only when the local server ran; with another server given this line is left out.
    if (report.statistics) std::printf("statistics never stored: %s\n", list(report.StatisticsNeverStored()).c_str());
    const auto failures = report.Failures();
    for (const auto& failure : failures) std::printf("FAIL: %s\n", failure.c_str());
    return failures.empty() ? 0 : 1;
}
