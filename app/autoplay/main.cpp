// village-autoplay: plays the game headless as a player would and reports what it reached.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Autoplay::OptionsParse parse = Autoplay::ParseOptions(args);
    if (!parse.error.empty()) {
        std::fprintf(stderr, "village-autoplay: %s\n%s\n", parse.error.c_str(), Autoplay::Usage().c_str());
        return 2;
    }
    const Autoplay::PlayReport report = Autoplay::Play(parse.options);
    const auto json = report.ToJson();
    if (parse.options.report) {
        std::ofstream out(*parse.options.report);
        out << json.dump(2) << "\n";
        if (!out) {
            std::fprintf(stderr, "village-autoplay: cannot write %s\n", parse.options.report->c_str());
            return 1;
        }
    }
    std::printf("village-autoplay: %s\n", json["summary"].dump().c_str());
    const auto failures = report.Failures();
    for (const auto& failure : failures) std::printf("FAIL: %s\n", failure.c_str());
    return failures.empty() ? 0 : 1;
}
