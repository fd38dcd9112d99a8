// The date service the daily reward asks: it answers GET /sdate.php with today's UTC date as
// YYYY-MM-DD and nothing else, on the loopback address of the game's setting.
//
//   rallyfield-date-service [--address URL] [--parent PID] [--site DIR] [--help]
//
// `./rally play` starts it beside the game and stops it when the game ends. With --parent it
// also ends as soon as that process does, so it never outlives whoever started it. With --site
// it also serves the browser version's site from DIR at / (`./rally web-serve`).
#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "connection_pool.h"
#include "rally_settings.h"
#include "service_address.h"
#include "site_files.h"
#include "utc_date.h"

namespace {

constexpr const char* kPath = "/sdate.php";
// Clients are on this machine and send their one line at once: a connection that stays silent
// or half-sent longer than this is dropped, so idle sockets cannot hold the service.
constexpr long kReadTimeoutMs = 500;
constexpr int kKeepAliveSeconds = 1;
constexpr std::size_t kKeepAliveRequests = 4;
// At most this many connections are served at once; the rest wait to be accepted.
constexpr std::size_t kConnectionsAtOnce = 32;

void say(const std::string& text) { std::fprintf(stderr, "rallyfield-date-service: %s\n", text.c_str()); }

struct Arguments {
    std::string address = rf::settings::kDateServiceUrl;
    long parent = 0;   // 0: none
    std::string site;  // empty: the date alone
};

constexpr const char* kUsage =
    "Usage: rallyfield-date-service [--address URL] [--parent PID] [--site DIR]\n"
    "\n"
    "Answers GET /sdate.php with today's UTC date as YYYY-MM-DD, for the game's daily reward.\n"
    "\n"
    "  --address URL  where to listen: a loopback address with a port (default %s);\n"
    "                 an address on another machine is left to that machine\n"
    "  --parent PID   end as soon as the process PID ends\n"
    "  --site DIR     also serve the browser version's site from DIR at /\n"
    "  --help         show this text\n";

enum class Parsed { run, help, bad };

Parsed parse_arguments(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") return Parsed::help;
        if (a != "--address" && a != "--parent" && a != "--site") {
            say("unknown argument '" + std::string(a) + "' (--help lists the arguments)");
            return Parsed::bad;
        }
        if (i + 1 >= argc) {
            say(std::string(a) + " needs a value");
            return Parsed::bad;
        }
        const std::string_view value = argv[++i];
        if (a == "--address") {
            out.address = value;
        } else if (a == "--parent") {
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out.parent);
            if (ec != std::errc() || end != value.data() + value.size() || out.parent <= 1) {
                say("--parent wants a process id, not '" + std::string(value) + "'");
                return Parsed::bad;
            }
        } else if (a == "--site") {
            out.site = value;
        }
    }
    return Parsed::run;
}

/// Whether something at the endpoint already answers with a date: a service started earlier.
bool date_service_answers(const date_service::LoopbackEndpoint& endpoint) {
    httplib::Client client(endpoint.host, endpoint.port);
    client.set_connection_timeout(1);
    client.set_read_timeout(1);
    const auto reply = client.Get(kPath);
    return reply && reply->status == 200 && reply->body.size() == 10 && reply->body[4] == '-';
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    switch (parse_arguments(argc, argv, args)) {
        case Parsed::help: std::printf(kUsage, rf::settings::kDateServiceUrl); return 0;
        case Parsed::bad: return 2;
        case Parsed::run: break;
    }
    const auto endpoint = date_service::loopback_endpoint(args.address);
    if (!endpoint) {
        say("the date service address " + args.address + " is not on this machine; nothing to serve");
        return 0;
    }

    // The ending signals go to one waiting thread (set up before any other thread exists), which
    // stops the server; the parent's death arrives as one of them.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    if (args.parent > 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != pid_t(args.parent)) return 0;   // the parent ended before we were told to watch it
    }

    httplib::Server server;
    // Exclusive use of the port: the library's default would share it with a second service.
    server.set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.set_read_timeout(0, kReadTimeoutMs * 1000);
    server.set_write_timeout(0, kReadTimeoutMs * 1000);
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    server.set_keep_alive_max_count(kKeepAliveRequests);
    server.new_task_queue = [] { return new date_service::ConnectionPool(kConnectionsAtOnce); };
    server.Get(kPath, [](const httplib::Request&, httplib::Response& reply) {
        reply.set_header("Cache-Control", "no-store");
        reply.set_content(date_service::utc_date_text(std::chrono::system_clock::now()), "text/plain");
    });

    if (!args.site.empty() && !date_service::serve_site(server, args.site)) {
        say("--site " + args.site + " is not a folder");
        return 2;
    }

    const std::string where = "http://" + (endpoint->host == "::1" ? "[::1]" : endpoint->host) + ":" +
                              std::to_string(endpoint->port) + kPath;
    if (!server.bind_to_port(endpoint->host.c_str(), endpoint->port)) {
        if (date_service_answers(*endpoint)) {
            say("a date service already answers at " + where + "; leaving the game to it");
            return 0;
        }
        say("cannot listen at " + where + ": the port is taken by another program; the daily reward " +
            "will find no date until it is free (or the setting names another port)");
        return 1;
    }

    std::thread stopper([&server, ending] {
        int signal_number = 0;
        sigwait(&ending, &signal_number);
        server.stop();
    });
    say("serving today's date at " + where);
    server.listen_after_bind();
    // Ended by a signal, or the listening loop broke on its own: wake the waiter either way.
    kill(getpid(), SIGTERM);
    stopper.join();
    return 0;
}
