#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// Adds one timed run of ours and one of the peer's to the totals and sets
// the counters; a helper of the two measurements below.
class PeerRatio {
public:
    template <class Run>
    static double seconds(Run &&run)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void add(benchmark::State &state, double ours, double peer)
    {
        m_ours += ours;
        m_peer += peer;
        state.SetIterationTime(ours);
    }
    void report(benchmark::State &state, double target) const
    {
        const double iterations = double(state.iterations());
        const double ratio = m_peer > 0 ? m_ours / m_peer : 0;
        state.counters["peer_ms"] = iterations > 0 ? m_peer * 1000 / iterations : 0;
        state.counters["ratio"] = ratio;
        state.counters["target"] = target;
        state.SetLabel(ratio <= target ? "ok" : "MISS");
    }

private:
    double m_ours = 0;
    double m_peer = 0;
};

// Times our code and a peer doing the same work in turn, in the same run,
// so that the ratio stays meaningful on a busy machine. The benchmark's time
// is ours; the counters give the peer's time per iteration, the ratio
// ours ÷ peer and the target the ratio must not pass, and the label says
// "ok" or "MISS".
template <class Ours, class Peer>
void measureAgainstPeer(benchmark::State &state, double target, Ours &&ours, Peer &&peer)
{
    PeerRatio totals;
    for (auto _ : state) {
        const double oursTime = PeerRatio::seconds(ours);
        totals.add(state, oursTime, PeerRatio::seconds(peer));
    }
    totals.report(state, target);
}

// As measureAgainstPeer, for work that builds and frees large trees of small
// allocations. An allocator may leave the blocks one side freed for the
// other side to merge (glibc's fast bins do, unless turned off as the
// program does), so strict turns could charge each side for the other's
// frees. Here every timed run follows an untimed run of the
// same code: each side pays for its own freed memory, as it would in a
// program of its own, and for nobody else's.
template <class Ours, class Peer>
void measureAgainstPeerInTurns(benchmark::State &state, double target, Ours &&ours, Peer &&peer)
{
    PeerRatio totals;
    for (auto _ : state) {
        ours();
        const double oursTime = PeerRatio::seconds(ours);
        peer();
        totals.add(state, oursTime, PeerRatio::seconds(peer));
    }
    totals.report(state, target);
}

// Registers a benchmark that uses measureAgainstPeer: its time is the one
// measured for our code alone.
#define TESSALY_PEER_BENCHMARK(fn) BENCHMARK(fn)->UseManualTime()->Unit(benchmark::kMillisecond)
