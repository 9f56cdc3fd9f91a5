#pragma once

// The console report of a benchmark program that keeps each run's time, so
// that the program can print, after the table, a run's ratio to its bare
// baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vandrel::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            times_[r.benchmark_name()] = r.GetAdjustedRealTime();
            cpuTimes_[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void ratio(const std::string& what, const std::string& run, const std::string& baseline)
    {
        if (times_.count(run) && times_.count(baseline) && times_[baseline] > 0)
            std::printf("%-60s %7.2fx\n", what.c_str(), times_[run] / times_[baseline]);
    }

    // A run's CPU time per iteration (in its own unit), beside its target
    // when it has one (limit > 0).
    void cpu(const std::string& what, const std::string& run, const char* unit, double limit = 0)
    {
        if (!cpuTimes_.count(run))
            return;
        std::printf("%-60s %7.3f %s of CPU", what.c_str(), cpuTimes_[run], unit);
        if (limit > 0)
            std::printf(" (target <= %g %s)", limit, unit);
        std::printf("\n");
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> cpuTimes_;
};

}  // namespace vandrel::bench
