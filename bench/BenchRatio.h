#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// Times our code and a peer doing the same work in turn, in the same run,
// so that the ratio stays meaningful on a busy machine. The benchmark's time
// is ours; the counters give the peer's time per iteration, the ratio
// ours ÷ peer and the target the ratio must not pass, and the label says
// "ok" or "MISS".
template <class Ours, class Peer>
void measureAgainstPeer(benchmark::State &state, double target, Ours &&ours, Peer &&peer)
{
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ours();
        const auto middle = Clock::now();
        peer();
        const auto end = Clock::now();
        const double oursTime = std::chrono::duration<double>(middle - start).count();
        oursSeconds += oursTime;
        peerSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(oursTime);
    }
    const double iterations = double(state.iterations());
    const double ratio = peerSeconds > 0 ? oursSeconds / peerSeconds : 0;
    state.counters["peer_ms"] = iterations > 0 ? peerSeconds * 1000 / iterations : 0;
    state.counters["ratio"] = ratio;
    state.counters["target"] = target;
    state.SetLabel(ratio <= target ? "ok" : "MISS");
}

// Registers a benchmark that uses measureAgainstPeer: its time is the one
// measured for our code alone.
#define TESSALY_PEER_BENCHMARK(fn) BENCHMARK(fn)->UseManualTime()->Unit(benchmark::kMillisecond)
