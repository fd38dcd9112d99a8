// The date service as `./rally play` runs it: it answers today's date, a second start leaves
// the first one serving, a port held by another program is a clear refusal, and it never
// outlives the process that started it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/unused_port.h"
#include "utc_date.h"

namespace {

const std::string kService = std::string(RALLY_BINARY_DIR) + "/tools/date_service/rallyfield-date-service";

/// A port free right now: bound and released at once.
int free_port() {
    rf::test::UnusedPort probe;
    const std::string origin = probe.origin();
    return std::stoi(origin.substr(origin.rfind(':') + 1));
}

/// One run of the service with its standard error in a file.
class ServiceRun {
public:
    ServiceRun(int port, long parent = 0) {
        err_path_ = ::testing::TempDir() + "date-service-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter_++) + ".err";
        const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/";
        const std::string parent_text = std::to_string(parent);
        pid_ = ::fork();
        if (pid_ == 0) {
            std::FILE* err = std::freopen(err_path_.c_str(), "w", stderr);
            (void)err;
            if (parent > 0)
                ::execl(kService.c_str(), kService.c_str(), "--address", address.c_str(), "--parent",
                        parent_text.c_str(), static_cast<char*>(nullptr));
            else
                ::execl(kService.c_str(), kService.c_str(), "--address", address.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~ServiceRun() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::remove(err_path_.c_str());
    }

    /// Waits up to `seconds` for the process to end; its exit code, or -1 when it is still running.
    int wait_exit(double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    void terminate() { ::kill(pid_, SIGTERM); }
    std::string errors() const {
        std::ifstream in(err_path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static inline int counter_ = 0;
    std::string err_path_;
    pid_t pid_ = -1;
    bool exited_ = false;
};

/// The body of GET `path`, polling until the service listens; empty when it never answers.
httplib::Result get(int port, const std::string& path, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(1);
        auto reply = client.Get(path.c_str());
        if (reply || std::chrono::steady_clock::now() > deadline) return reply;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(DateServiceProcess, AnswersTodaysUtcDateAndNothingElse) {
    const int port = free_port();
    ServiceRun service(port);
    const std::string before = date_service::utc_date_text(std::chrono::system_clock::now());
    auto reply = get(port, "/sdate.php");
    const std::string after = date_service::utc_date_text(std::chrono::system_clock::now());
    ASSERT_TRUE(reply) << service.errors();
    EXPECT_EQ(reply->status, 200);
    EXPECT_TRUE(reply->body == before || reply->body == after) << reply->body;
    EXPECT_EQ(get(port, "/other")->status, 404);

    service.terminate();
    EXPECT_EQ(service.wait_exit(), 0);
    EXPECT_NE(service.errors().find("serving today's date at http://127.0.0.1:" + std::to_string(port) + "/sdate.php"),
              std::string::npos)
        << service.errors();
}

/// A client that connects and then sends `opening` (maybe nothing) and no more, holding the socket.
int idle_client(int port, const std::string& opening) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return fd;
    if (!opening.empty()) (void)!::write(fd, opening.data(), opening.size());
    return fd;
}

TEST(DateServiceProcess, KeepsAnsweringWhileIdleClientsHoldSockets) {
    const int port = free_port();
    ServiceRun service(port);
    ASSERT_TRUE(get(port, "/sdate.php")) << service.errors();
    // More idle clients than the service serves at once, silent or stopped half-way through
    // their request line, all opened before the real request.
    std::vector<int> idle;
    for (int i = 0; i < 60; ++i) idle.push_back(idle_client(port, i % 2 ? "GET /sdate.php HTTP/1.1\r\nHo" : ""));
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    auto reply = client.Get("/sdate.php");
    for (int fd : idle) ::close(fd);
    ASSERT_TRUE(reply) << "the idle clients starved the service: " << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
}

TEST(DateServiceProcess, ASecondStartLeavesTheFirstServing) {
    const int port = free_port();
    ServiceRun first(port);
    ASSERT_TRUE(get(port, "/sdate.php"));
    ServiceRun second(port);
    EXPECT_EQ(second.wait_exit(), 0);
    EXPECT_NE(second.errors().find("a date service already answers"), std::string::npos) << second.errors();
    EXPECT_EQ(first.wait_exit(0.2), -1) << "the first one still runs";
    EXPECT_EQ(get(port, "/sdate.php")->status, 200);
}

TEST(DateServiceProcess, APortHeldByAnotherProgramIsRefusedClearly) {
    rf::test::UnusedPort taken;
    const std::string origin = taken.origin();
    const int port = std::stoi(origin.substr(origin.rfind(':') + 1));
    ServiceRun service(port);
    EXPECT_EQ(service.wait_exit(), 1);
    EXPECT_NE(service.errors().find("the port is taken by another program"), std::string::npos) << service.errors();
}

TEST(DateServiceProcess, AnAddressElsewhereServesNothing) {
    // Started as the game's launcher would, with an address on another machine: ends at once.
    pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        ::execl(kService.c_str(), kService.c_str(), "--address", "https://example.invalid/", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

/// Runs the service with `arguments` to its end: its exit status and everything it printed.
std::pair<int, std::string> run_to_end(const std::string& arguments) {
    std::FILE* pipe = ::popen((kService + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, {}};
    std::string out;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(DateServiceProcess, HelpListsTheArgumentsAndAMistakeSaysWhatIsWrong) {
    struct Case {
        const char* arguments;
        int status;
        const char* says;
    } cases[] = {
        {"--help", 0, "Usage: rallyfield-date-service [--address URL] [--parent PID]"},
        {"-h", 0, "--parent PID"},
        {"--address http://127.0.0.1:1/ --help", 0, "--address URL"},   // asked for help: nothing is served
        {"--address", 2, "--address needs a value"},
        {"--port 80", 2, "unknown argument '--port' (--help lists the arguments)"},
        {"--parent one", 2, "--parent wants a process id"},
    };
    for (const auto& c : cases) {
        const auto [status, out] = run_to_end(c.arguments);
        EXPECT_EQ(status, c.status) << c.arguments;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.arguments << ": " << out;
    }
}

TEST(DateServiceProcess, EndsWhenItsParentDies) {
    const int port = free_port();
    // A launcher that starts the service, watching the launcher, and then waits to be killed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t launcher = ::fork();
    if (launcher == 0) {
        ::close(ready[0]);
        ServiceRun* service = new ServiceRun(port, long(::getpid()));   // dies with this process
        (void)service;
        const char one = '1';
        (void)!::write(ready[1], &one, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char one = 0;
    ASSERT_EQ(::read(ready[0], &one, 1), 1);
    ::close(ready[0]);
    ASSERT_TRUE(get(port, "/sdate.php")) << "the service started";

    ::kill(launcher, SIGKILL);   // no chance to clean up: the service must notice on its own
    ::waitpid(launcher, nullptr, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() < deadline) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(0, 200000);
        gone = !client.Get("/sdate.php");
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(gone) << "the service outlived its parent";
}

}  // namespace
