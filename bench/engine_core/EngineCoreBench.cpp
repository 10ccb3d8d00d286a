// Costs of the core's hot paths: behaviour dispatch, sequence resumes, delayed calls, tag
// lookups, template instantiation and Ref tests.
#include <benchmark/benchmark.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The least work an update can do, so the timings show the engine's cost and not the behaviour's.
struct Ticker : Behaviour {
    int ticks = 0;
    void update() override { ++ticks; }
};

// One frame with no fixed step, so the time is the update dispatch (plus a fixed per-frame cost).
void BM_UpdateDispatchPerBehaviour(benchmark::State& state) {
    Log::setEcho(false);
    Host host;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) host.createObject("t").addComponent<Ticker>();
    // An untimed frame first, so work done once for the new objects stays out of the measurement.
    host.runFrame(0.001);
    for (auto _ : state) host.runFrame(0.0);
    state.SetItemsProcessed(state.iterations() * n);
    // The rate is behaviours updated per second, and inverting it gives seconds for one. For
    // example, 100 frames of 10000 behaviours in 0.01 s are 100 million a second, or 10 ns each.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatchPerBehaviour)->Arg(10000);

// Never finishes by itself. The coroutine keeps a reference to the counter, so the caller's
// variable must outlive every resume.
Sequence everyFrame(long& resumes) {
    for (;;) {
        co_await nextFrame();
        ++resumes;
    }
}

void BM_SequenceResume(benchmark::State& state) {
    Log::setEcho(false);
    Host host;
    const int n = static_cast<int>(state.range(0));
    long resumes = 0;
    for (int i = 0; i < n; ++i) {
        auto& b = host.createObject("s").addComponent<Ticker>();
        b.setEnabled(false); // isolate the sequence cost from update dispatch
        b.startSequence(everyFrame(resumes));
    }
    for (auto _ : state) host.runFrame(0.0);
    // Uses the resumes counted, not frames times n, so the figure holds whichever frame the first
    // resume falls on.
    state.SetItemsProcessed(resumes);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResume)->Arg(1000);

void BM_InvokeAfterScheduling(benchmark::State& state) {
    Log::setEcho(false);
    Host host;
    auto& b = host.createObject("i").addComponent<Ticker>();
    for (auto _ : state) {
        auto h = b.invokeAfter(10.0f, [] {});
        // Cancelled in the same pass, so pending calls do not pile up; the empty callback is not
        // part of what is measured.
        b.cancelInvoke(h);
        host.delayedCalls().runDue();
    }
}
BENCHMARK(BM_InvokeAfterScheduling);

void BM_FindWithTag(benchmark::State& state) {
    Log::setEcho(false);
    Host host;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Object& o = host.createObject("o");
        // Tags ten objects at every size: with n = 1000 they are 99, 199 and so on up to 999. The
        // matches stay constant, so growth comes from the untagged objects. An n below 10 would
        // divide by zero.
        if (i % (n / 10) == n / 10 - 1) o.setTag("Enemy");
    }
    for (auto _ : state) benchmark::DoNotOptimize(host.findObjectsWithTag("Enemy"));
}
BENCHMARK(BM_FindWithTag)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_InstantiateTenObjectTemplate(benchmark::State& state) {
    Log::setEcho(false);
    Host host;
    Prefab prefab{"Ten", [](Object& root) {
                      root.addComponent<Ticker>();
                      for (int i = 0; i < 9; ++i) root.host().createObject("part", &root.transform()).addComponent<Ticker>();
                  }};
    for (auto _ : state) {
        Object& o = host.instantiate(prefab, {1, 2, 3});
        // Keeps the destroy call out of the time, which then covers instantiation alone.
        state.PauseTiming();
        host.destroy(o);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTenObjectTemplate);

void BM_RefTest(benchmark::State& state) {
    Log::setEcho(false);
    Host host;
    Object& o = host.createObject("r");
    Ref<Object> ref(o);
    for (auto _ : state) {
        benchmark::DoNotOptimize(static_cast<bool>(ref));
        // Makes the compiler assume memory has changed, so the test is made again on each pass and
        // not once before the loop.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RefTest);

} // namespace

BENCHMARK_MAIN();
