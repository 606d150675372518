// Costs of the settings store: a cached read must not touch the file; uncached reads and
// writes show what a statement costs.
#include "app/storage/DiskStorage.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

struct OpenStore {
    QTemporaryDir dir;
    DiskStorage store;
    OpenStore()
    {
        QString error;
        if (!store.init(QDir(dir.path()), error))
            throw std::runtime_error(error.toStdString());
    }
};

void cachedRead(benchmark::State& state)
{
    OpenStore s;
    if (!s.store.general.windowSize.write(3)) {
        state.SkipWithError("the store refused the value to read");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store.general.windowSize.read());
}
BENCHMARK(cachedRead);

void uncachedRead(benchmark::State& state)
{
    OpenStore s;
    if (!s.store.user.email.write(QStringLiteral("me@example.org"))) {
        state.SkipWithError("the store refused the value to read");
        return;
    }
    s.store.stopCachingCredentials();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store.user.email.read());
}
BENCHMARK(uncachedRead);

void write(benchmark::State& state)
{
    OpenStore s;
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store.general.windowSize.write(++value));
}
BENCHMARK(write)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
