/*
 * Runs the collector's command line: the report subcommand prints what a database holds, and
 * without it the program serves. Serving loads the key, opens the store, blocks the end signals,
 * binds the port and then stays in Run until a signal stops it. Errors go to stderr; status 2
 * stands for missing serve options or a key that did not load, 1 for a database, port or report
 * that failed.
 */
#include <signal.h>

#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "tools/collector/CollectorReport.h"
#include "tools/collector/CollectorServer.h"
#include "tools/collector/EventStore.h"
#include "tools/collector/ReportFormat.h"
#include "tools/collector/TrackingKey.h"

namespace {

struct ServeOptions {
    // -1 means the option was not given, since 0 is a valid choice.
    int port = -1;
    std::string database;
    std::optional<std::string> keyFile;
    int failNext = 0;
    int holdNext = 0;
};

// The flush matters when stdout is a pipe or a file: a script waiting for the "listening" line
// would otherwise see it late.
void PrintLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int Serve(const ServeOptions& options) {
    tw::Result<std::string> key = tw::collector::LoadTrackingKey(options.keyFile);
    if (!key) {
        std::fprintf(stderr, "tumblewick-collector: %s\n", key.error().c_str());
        return 2;
    }
    tw::Result<std::unique_ptr<tw::collector::EventStore>> store = tw::collector::EventStore::Open(options.database);
    if (!store) {
        std::fprintf(stderr, "tumblewick-collector: %s\n", store.error().c_str());
        return 1;
    }

    // Ctrl+C and SIGTERM end the server from a thread of their own, so held requests are let go.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    // Threads inherit the signal mask, so this must come before any thread starts. A thread with
    // the signals unblocked could receive one and end the process by the default action, and
    // sigwait needs them blocked as well.
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    tw::collector::CollectorServer server(**store, std::move(*key), PrintLine);
    // Set before Run, so the very first request already counts against them.
    server.faults().FailNext(options.failNext);
    server.faults().HoldNext(options.holdNext);
    tw::Result<int> port = server.Bind(options.port);
    if (!port) {
        std::fprintf(stderr, "tumblewick-collector: %s\n", port.error().c_str());
        return 1;
    }
    // sigwait returns in an ordinary thread, where Stop may take locks and notify; a signal
    // handler could not do that.
    std::thread([&server, endSignals] {
        int signal = 0;
        sigwait(&endSignals, &signal);
        server.Stop();
    }).detach();

    // Printed after Bind because with --port 0 the real port is known only then.
    PrintLine("listening on 127.0.0.1:" + std::to_string(*port));
    server.Run();
    return 0;
}

int Report(const std::string& database, bool asJson) {
    tw::Result<tw::collector::CollectorReport> report = tw::collector::BuildReport(database);
    if (!report) {
        std::fprintf(stderr, "tumblewick-collector: %s\n", report.error().c_str());
        return 1;
    }
    const std::string text = asJson ? tw::collector::ReportJson(*report) : tw::collector::ReportText(*report);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tumblewick's local tracking collector: stores the game's signed events and reports on them"};
    ServeOptions serve;
    app.add_option("--port", serve.port, "loopback port to listen on (0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", serve.database, "SQLite file the events go to (created if missing)");
    app.add_option("--key-file", serve.keyFile,
                   std::string("file holding the tracking key (otherwise the setting ") +
                       tw::collector::kTrackingKeySetting + ")");
    app.add_option("--fail-next", serve.failNext, "answer 500 to the next N requests")->check(CLI::NonNegativeNumber);
    app.add_option("--hold-next", serve.holdNext, "hold the next N requests without an answer")
        ->check(CLI::NonNegativeNumber);

    CLI::App* report = app.add_subcommand("report", "print the level funnel, adverts, milestones and rejections");
    std::string reportDatabase;
    bool asJson = false;
    report->add_option("--db", reportDatabase, "the collector's SQLite file")->required();
    report->add_flag("--json", asJson, "print JSON instead of tables");

    // On --help or a parse error this macro returns from main with CLI11's own status.
    CLI11_PARSE(app, argc, argv);
    if (report->parsed()) return Report(reportDatabase, asJson);
    // Checked by hand because marking these options as required would demand them for the report
    // subcommand too.
    if (serve.port < 0 || serve.database.empty()) {
        std::fprintf(stderr, "tumblewick-collector: --port and --db are needed to serve\n%s", app.help().c_str());
        return 2;
    }
    return Serve(serve);
}
