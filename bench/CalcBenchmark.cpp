// The calculation core's speed: each operation on 11-byte fields, the whole VAT calculation in
// each mode, and the same VAT calculation on scaled __int128 integers as the floor. Ends with
// the line "vat/floor ratio: R", R being the slower mode's median time per calculation over
// the floor's median for that same mode.
#include "calc/Arithmetic.h"
#include "calc/FloatConversion.h"
#include "calc/VatCalculation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace tarvello;

namespace {

// Amounts in hundredths, of every length the amount field takes.
constexpr std::array<long long, 8> kAmounts = {
    100000, 9999, 10001, 123456789, 617283945061728, 1, 99999999999999, 250000,
};
constexpr std::array<int, 8> kRates = {2500, 1250, 1500, 2500, -2500, 800, 9999, 0};

// A field of the given size holding a number of hundredths.
DecimalValue field(long long hundredths, int size)
{
    std::vector<std::uint8_t> digits;
    for (char c : std::to_string(hundredths < 0 ? -hundredths : hundredths))
        digits.push_back(static_cast<std::uint8_t>(c - '0'));
    DecimalValue f(size, 2);
    store(IntermediateValue::fromDigits(hundredths < 0, digits, -2), f);
    return f;
}

std::vector<VatFields> inputs(std::uint8_t mode)
{
    std::vector<VatFields> all;
    for (std::size_t i = 0; i < kAmounts.size(); ++i) {
        VatFields f;
        f.belop = field(kAmounts[i], 11);
        f.mvasats = field(kRates[i], 3);
        f.mvavalg = mode;
        all.push_back(f);
    }
    return all;
}

void BM_Vat(benchmark::State& state)
{
    auto fields = inputs(static_cast<std::uint8_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        VatFields& f = fields[i++ % fields.size()];
        calculateVat(f);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_Vat)->Arg(1)->Arg(2)->ArgName("mode");

__extension__ typedef __int128 Cents;

Cents roundedQuotient(Cents n, Cents d)
{
    const Cents m = n < 0 ? -n : n;
    const Cents q = (2 * m + d) / (2 * d);
    return n < 0 ? -q : q;
}

struct FloorFields {
    Cents mvasats, belop, satsdel, faktor, ekslmva, mva, inklmva;
};

// The same steps in hundredths, each rounded half away from zero as the fields round.
void floorVat(FloorFields& f, int mode)
{
    f.ekslmva = f.mva = f.inklmva = 0;
    f.satsdel = roundedQuotient(f.mvasats, 100);
    f.faktor = 100 + f.satsdel;
    if (mode == 1) {
        f.ekslmva = f.faktor == 0 ? 0 : roundedQuotient(f.belop * 100, f.faktor);
        f.mva = f.belop - f.ekslmva;
        f.inklmva = f.belop;
    } else {
        f.inklmva = roundedQuotient(f.belop * f.faktor, 100);
        f.mva = f.inklmva - f.belop;
        f.ekslmva = f.belop;
    }
}

void BM_Floor(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    std::vector<FloorFields> fields;
    for (std::size_t i = 0; i < kAmounts.size(); ++i)
        fields.push_back({kRates[i], kAmounts[i], 0, 0, 0, 0, 0});
    std::size_t i = 0;
    for (auto _ : state) {
        FloorFields& f = fields[i++ % fields.size()];
        benchmark::DoNotOptimize(f.belop);
        floorVat(f, mode);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_Floor)->Arg(1)->Arg(2)->ArgName("mode");

template <IntermediateValue (*Op)(const IntermediateValue&, const IntermediateValue&)>
void BM_Operation(benchmark::State& state)
{
    const DecimalValue a = field(123456789012345, 11);
    const DecimalValue b = field(113, 11);
    DecimalValue target(11, 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        store(Op(loadField(a), loadField(b)), target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_Operation<add>)->Name("BM_Add");
BENCHMARK(BM_Operation<subtract>)->Name("BM_Subtract");
BENCHMARK(BM_Operation<multiply>)->Name("BM_Multiply");
BENCHMARK(BM_Operation<divide>)->Name("BM_Divide");

void BM_ReadAsDouble(benchmark::State& state)
{
    const DecimalValue a = field(123456789012345, 11);
    for (auto _ : state)
        benchmark::DoNotOptimize(readAsDouble(a));
}
BENCHMARK(BM_ReadAsDouble);

// A double stored into a field: amounts as typed (set 0), and doubles at the ends of the range
// with the longest exact expansions (set 1).
void BM_StoreFromDouble(benchmark::State& state)
{
    constexpr std::array<double, 4> kTypical = {1234.56, 25.0, 0.1, 617283945061.73};
    constexpr std::array<double, 4> kExtreme
        = {4.9406564584124654e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e-300};
    const auto& values = state.range(0) == 0 ? kTypical : kExtreme;
    DecimalValue target(11, 2);
    std::size_t i = 0;
    for (auto _ : state) {
        storeFromDouble(values[i++ % values.size()], target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_StoreFromDouble)->Arg(0)->Arg(1)->ArgName("set");

// Keeps each benchmark's median time per iteration as the console prints it.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;

    MedianCollector() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.push_back(repetitions.data());
    args.push_back(aggregates.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double inkl = reporter.medians["BM_Vat/mode:1"];
    const double eksl = reporter.medians["BM_Vat/mode:2"];
    const bool inklSlower = inkl >= eksl;
    const double slower = inklSlower ? inkl : eksl;
    const double floor = reporter.medians[inklSlower ? "BM_Floor/mode:1" : "BM_Floor/mode:2"];
    if (slower <= 0 || floor <= 0) {
        std::printf("vat/floor ratio: not measured (filtered out)\n");
        return 0;
    }
    std::printf("vat mode 1: %.1f ns, mode 2: %.1f ns; floor (mode %d): %.1f ns\n", inkl, eksl,
                inklSlower ? 1 : 2, floor);
    std::printf("vat/floor ratio: %.2f\n", slower / floor);
    return 0;
}
