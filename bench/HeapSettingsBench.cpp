// The allocator's settings measured against each other in one run: none of
// them, each alone, and all of them. For each, this benchmark runs itself in
// a child process with TESSALY_HEAP_SETTINGS naming them (the child and the
// program it starts apply those), on the lines of the paths they touch:
// reading and saving the big document, printing a sheet into a PDF, and the
// program started on the big document and on an empty one (start, first
// paint, complete canvas, the processor time used by then, the most memory
// held and the memory held once settled). The table goes to standard
// output; each cell is the median of the rounds, with their spread.
#include "BenchSupport.h"

#include "HeapSettings.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace HeapSettingsBench {
constexpr int kRounds = 3;

// A column: the line it reads, and the value (its time, or a counter).
struct Column {
    const char *title;
    const char *line; // the start of the line's name
    const char *counter; // null for the line's time
};
const Column kColumns[] = {
    {"start_ms", "BM_BigDocumentFirstPaint/2000/", "empty_doc_ms"},
    {"start_cpu_ms", "BM_BigDocumentFirstPaint/2000/", "empty_doc_cpu_ms"},
    {"start_peak_MB", "BM_BigDocumentFirstPaint/2000/", "empty_doc_peak_MB"},
    {"first_paint_ms", "BM_BigDocumentFirstPaint/2000/", "first_paint_ms"},
    {"complete_ms", "BM_BigDocumentFirstPaint/2000/", nullptr},
    {"main_cpu_ms", "BM_BigDocumentFirstPaint/2000/", "main_cpu_ms"},
    {"cpu_ms", "BM_BigDocumentFirstPaint/2000/", "cpu_ms"},
    {"big_peak_MB", "BM_BigDocumentFirstPaint/2000/", "peak_MB"},
    {"big_kept_MB", "BM_BigDocumentFirstPaint/2000/", "resident_MB"},
    {"open_ms", "BM_BigDocumentLoad/2000/", nullptr},
    {"save_ms", "BM_BigDocumentSave/2000/", nullptr},
    {"print_pdf_ms", "paperPrintIntoPdf/", nullptr},
};
const char kLines[] = "^(BM_BigDocumentFirstPaint/2000|BM_BigDocumentLoad/2000|BM_BigDocumentSave/2000|paperPrintIntoPdf)/";

double inMilliseconds(const QJsonObject &line, const QString &key)
{
    const double value = line.value(key).toDouble();
    const QString unit = line.value(QStringLiteral("time_unit")).toString();
    return unit == QLatin1String("ns") ? value / 1e6 : unit == QLatin1String("us") ? value / 1e3
                                                      : unit == QLatin1String("s")  ? value * 1e3
                                                                                     : value;
}

// One child run under settings: each column's value, -1 where the line did
// not report.
std::vector<double> measure(HeapSettings::Settings settings)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSALY_HEAP_SETTINGS"), HeapSettings::names(settings));
    child.setProcessEnvironment(environment);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=%1").arg(QLatin1String(kLines)),
                 QStringLiteral("--benchmark_format=json")});
    child.waitForFinished(-1);
    const QJsonArray lines = QJsonDocument::fromJson(child.readAllStandardOutput()).object()
                                 .value(QStringLiteral("benchmarks")).toArray();
    std::vector<double> values;
    for (const Column &column : kColumns) {
        double value = -1;
        for (const QJsonValue &entry : lines) {
            const QJsonObject line = entry.toObject();
            if (!line.value(QStringLiteral("name")).toString().startsWith(QLatin1String(column.line))
                || line.value(QStringLiteral("error_occurred")).toBool())
                continue;
            value = column.counter ? line.value(QLatin1String(column.counter)).toDouble()
                                   : inMilliseconds(line, QStringLiteral("real_time"));
        }
        values.push_back(value);
    }
    return values;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

void BM_HeapSettings(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    using namespace HeapSettings;
    const Settings tried[] = {0, NoFastBins, LargeBlocksInHeap, KeptAtTop, HugePages, kAllSettings};
    std::map<Settings, std::vector<std::vector<double>>> rounds;
    for (auto _ : state) {
        // The settings in turns, so that the machine's load falls on each alike.
        for (int round = 0; round < kRounds; ++round) {
            for (const Settings settings : tried)
                rounds[settings].push_back(measure(settings));
        }
    }
    std::printf("\n%-22s", "median (spread)");
    for (const Column &column : kColumns)
        std::printf(" %13s", column.title);
    std::printf("\n");
    for (const Settings settings : tried) {
        std::printf("%-22s", settings == kAllSettings ? "all" : qPrintable(names(settings)));
        for (std::size_t c = 0; c < std::size(kColumns); ++c) {
            std::vector<double> values;
            for (const std::vector<double> &round : rounds[settings])
                values.push_back(round[c]);
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            std::printf(" %6.0f (%3.0f%%)", median(values), *low > 0 ? (*high - *low) * 100 / *low : 0.0);
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}
BENCHMARK(BM_HeapSettings)->Unit(benchmark::kSecond)->Iterations(1);
} // namespace HeapSettingsBench
