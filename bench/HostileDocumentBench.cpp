// Hostile document packages (each at most 1 MB, written by
// tests/hostile/make_hostile_documents.py), opened, drawn and saved by the
// program in a child process: one line each, its time against the goal of
// one second. The counters give the child's peak memory, the ratio of the
// time to the goal, the target that ratio must not pass and "ok"/"MISS".

#include "HostileRun.h"

#include "BenchSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr double kGoalSeconds = 1.0;
// 1 GiB. The cast comes before the shift, so the arithmetic is done in 64 bits.
constexpr qint64 kAddressSpace = qint64(1) << 30;
// Also the time charged to a run that reports none, which gives it a ratio of 60 against the goal.
constexpr int kTimeoutMs = 60000;

// The packages, made once for the run.
QString hostilePackage(const char *name)
{
    // Shared by all the cases and removed with its contents when the process exits.
    static QTemporaryDir folder;
    const QString package = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".qvxdvd"));
    // A package is a directory, so a plain file of this name would not count as present. The
    // script must write its result under exactly this path for later calls to reuse it.
    if (!QDir(package).exists()) {
        QProcess script;
        script.start(QStringLiteral("python3"),
                     {QStringLiteral(TESSALY_HOSTILE_SCRIPT), folder.path(), QString::fromLatin1(name)});
        script.waitForFinished(120000);
    }
    return package;
}

// Runs the program on one package per iteration and reports the time measured for the child.
// Making the package and starting the child stay out of the result, because only the value given
// to SetIterationTime counts.
void BM_HostileDocument(benchmark::State &state, const char *name)
{
    ensureGuiApplication();
    const QString package = hostilePackage(name);
    double seconds = 0, peak = 0;
    bool failed = false;
    for (auto _ : state) {
        const HostileRun run =
            HostileRun::run(QStringLiteral(TESSALY_HOSTILE_OPEN), package, kAddressSpace, kTimeoutMs);
        // A run that did not finish counts as the whole timeout.
        const double taken = run.milliseconds >= 0 ? run.milliseconds / 1000.0 : kTimeoutMs / 1000.0;
        // Once set, this stays set, so one unclean exit marks the whole line as a miss even if
        // later runs succeed.
        failed = failed || !run.exitedCleanly;
        state.SetIterationTime(taken);
        seconds += taken;
        // The highest peak of all iterations is kept, not their mean, converted from kilobytes to
        // megabytes.
        peak = std::max(peak, double(run.peakKilobytes) / 1024);
    }
    // The mean over the iterations, or 0 if none ran, which avoids dividing by zero.
    const double mean = state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
    const double ratio = mean / kGoalSeconds;
    state.counters["peak_MB"] = peak;
    state.counters["ratio"] = ratio;
    state.counters["target"] = 1;
    // Both conditions are needed, as a child that crashes early would otherwise pass for a fast
    // one. A clean run of 0.8 s gives ratio 0.8 and "ok", and a ratio of exactly 1 still passes.
    state.SetLabel(!failed && ratio <= 1 ? "ok" : "MISS");
}

} // namespace

// Each case has its name twice: an identifier for the benchmark's own name, which cannot contain
// hyphens, and the string passed to the script. UseManualTime makes the library report the child's
// time, and one iteration keeps a case that hits the timeout from being repeated.
BENCHMARK_CAPTURE(BM_HostileDocument, power_text_16k, "power-text-16k")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, power_text_120k, "power-text-120k")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, frame_references_100k, "frame-references-100k")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, path_points_2m, "path-points-2m")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, path_points_100k, "path-points-100k")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, text_20mi, "text-20mi")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, label_9990, "label-9990")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// The full string names the package, so this case and the one without the suffix get separate
// folders.
BENCHMARK_CAPTURE(BM_HostileDocument, label_9990_xml, "label-9990-xml")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, path_points_2m_xml, "path-points-2m-xml")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, tiny_frames_700k_xml, "tiny-frames-700k-xml")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, tiny_frames_20000_xml, "tiny-frames-20000-xml")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, qr_digits_4mi, "qr-digits-4mi")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, jpeg2000_claims_9999, "jpeg2000-claims-9999")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, jpeg2000_5700_colour, "jpeg2000-5700-colour")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, png_10000, "png-10000")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, pdf_2m_strokes, "pdf-2m-strokes")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, nested_groups_40, "nested-groups-40")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileDocument, nested_groups_123, "nested-groups-123")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// A further case needs a line like these and a name that the script knows.
BENCHMARK_CAPTURE(BM_HostileDocument, gzip_bomb, "gzip-bomb")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
