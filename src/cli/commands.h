// The subcommands of statrix-cli. Each takes the arguments after its name and returns the exit
// status: 0 done, 1 a file or data error, 2 bad usage.
#pragma once

#include <string>
#include <vector>

namespace statrix::cli {

int RunDist(const std::vector<std::string>& args);
int RunReport(const std::vector<std::string>& args);
int RunGraph(const std::vector<std::string>& args);
int RunSurface(const std::vector<std::string>& args);
int RunWeibayes(const std::vector<std::string>& args);
int RunLife(const std::vector<std::string>& args);
int RunTest(const std::vector<std::string>& args);
// The hypothesis tests of "statrix-cli test" (paired, tukey, fisher, ...): args[0] is the test.
bool IsHypothesisTest(const std::string& name);
int RunHypothesisTest(const std::vector<std::string>& args);
// "statrix-cli test power DESIGN ...": power and sample size; args[0] is "power".
int RunPowerTest(const std::vector<std::string>& args);
int RunProportions(const std::vector<std::string>& args);
int RunChiSquare(const std::vector<std::string>& args);
int RunBoxCox(const std::vector<std::string>& args);
int RunPrint(const std::vector<std::string>& args);
int RunChart(const std::vector<std::string>& args);
int RunCapability(const std::vector<std::string>& args);

} // namespace statrix::cli
