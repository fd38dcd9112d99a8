// The browser version's site served beside the date: the types the browser needs, a service
// worker never taken from a cache, nothing outside the folder, the date still answered.
#include <gtest/gtest.h>
#include <httplib.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "site_files.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder and a real server on the loopback address, listening on
// its own thread. secret.txt lies one level above the served folder, so a path that climbs out
// would find it.
class SiteFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X's in place, so root_ is taken from the
        // string only after the call.
        std::string folder = (fs::temp_directory_path() / "rallyfield-site-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        root_ = folder;
        fs::create_directories(root_ / "site" / "icons");
        write("site/index.html", "<!doctype html>");
        // The length is given because the bytes start with a null, where a plain C string would
        // end and leave the file empty.
        write("site/rallyfield.wasm", std::string("\0asm", 4));
        write("site/manifest.webmanifest", "{}");
        write("site/sw.js", "self.x = 1;");
        write("site/icons/icon-192.png", "png");
        write("secret.txt", "outside the site");
        ASSERT_TRUE(date_service::serve_site(server_, (root_ / "site").string()));
        server_.Get("/sdate.php", [](const httplib::Request&, httplib::Response& r) { r.set_content("2027-01-02", "text/plain"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until stop(), hence the thread. The wait below keeps TearDown
        // from calling stop() before the server runs, which could leave join() waiting for good.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    void TearDown() override {
        server_.stop();
        // When an assertion ends SetUp early, TearDown still runs but no thread was started, and
        // joining it would throw.
        if (thread_.joinable()) thread_.join();
        fs::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // request reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(root_ / name, std::ios::binary) << text; }
    httplib::Result get(const std::string& path) {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        return client.Get(path.c_str());
    }

    fs::path root_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(SiteFiles, ServesEachFileWithTheTypeABrowserNeeds) {
    struct Case {
        const char* path;
        const char* type;
    };
    for (const Case c : {Case{"/index.html", "text/html"}, Case{"/rallyfield.wasm", "application/wasm"},
                         Case{"/manifest.webmanifest", "application/manifest+json"}, Case{"/icons/icon-192.png", "image/png"}}) {
        const auto reply = get(c.path);
        ASSERT_TRUE(reply) << c.path;
        EXPECT_EQ(reply->status, 200) << c.path;
        // The match is exact: a charset added to text/html would fail here.
        EXPECT_EQ(reply->get_header_value("Content-Type"), c.type) << c.path;
    }
    const auto root = get("/");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->body, "<!doctype html>") << "the folder's index page answers /";
}

TEST_F(SiteFiles, TheServiceWorkerIsAlwaysAskedAgainAndTheRestMayBeCached) {
    const auto worker = get("/sw.js");
    ASSERT_TRUE(worker);
    EXPECT_EQ(worker->get_header_value("Cache-Control"), "no-cache");
    const auto page = get("/index.html");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->has_header("Cache-Control"));
}

TEST_F(SiteFiles, NothingOutsideTheFolderAndTheDateStillAnswers) {
    // "/icons/../../secret.txt" goes down one folder and up two, ending beside the site; %2e%2e is
    // ".." percent-encoded, which tries the same climb after decoding.
    for (const char* path : {"/../secret.txt", "/icons/../../secret.txt", "/%2e%2e/secret.txt", "/missing.js"}) {
        const auto reply = get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
        EXPECT_EQ(reply->body.find("outside the site"), std::string::npos) << path;
    }
    const auto date = get("/sdate.php");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->body, "2027-01-02");
}

TEST(SiteFolder, ANameThatIsNoFolderIsRefused) {
    httplib::Server server;
    EXPECT_FALSE(date_service::serve_site(server, "/nonexistent/rallyfield-site"));
    EXPECT_FALSE(date_service::serve_site(server, ""));
}

}  // namespace
