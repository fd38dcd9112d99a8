// The content cache: what a run made comes back the same in the next one without being made
// again; an unreadable file is made again and replaced; another build's folder is cleared
// away; without a folder everything is made every time and nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "scenes/content/content_cache.h"

namespace rf::content {
namespace {

// Runs the content cache on a folder of its own under the system's temporary directory. picture()
// and sound() ask the cache for one item each and hand it a maker that raises made_, so the count
// tells whether an item was made or came from the cache. The cache folder is a setting that
// outlives a test, so each test sets it first and the destructor clears it.
class ContentCache : public ::testing::Test {
protected:
    ContentCache() {
        std::random_device rd;
        // A random number keeps runs at the same time out of each other's files.
        root_ = std::filesystem::temp_directory_path() / ("rallyfield-content-cache-" + std::to_string(rd()));
        folder_ = root_ / "cache" / "build-a";
    }
    ~ContentCache() override {
        set_cache_folder({});
        // With an error code, remove_all reports a failure here instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    Texture picture() {
        return cached_picture("face", [this] {
            ++made_;
            Texture t("face", 3, 2);
            // Neighbouring bytes differ, so shifted data would not compare equal.
            for (std::size_t i = 0; i < t.rgba.size(); ++i) t.rgba[i] = std::uint8_t(i * 7);
            return t;
        });
    }
    std::vector<std::int16_t> sound() {
        return cached_samples("tune", [this] {
            ++made_;
            // Both ends of the 16-bit range and the values around zero show a lost sign or a
            // clipped sample.
            return std::vector<std::int16_t>{-32768, -1, 0, 1, 32767};
        });
    }
    std::filesystem::path root_, folder_;
    int made_ = 0;
};

TEST_F(ContentCache, WhatARunMadeComesBackWithoutBeingMadeAgain) {
    set_cache_folder(folder_);
    const Texture first = picture();
    const std::vector<std::int16_t> tune = sound();
    EXPECT_EQ(made_, 2);
    const Texture again = picture();
    EXPECT_EQ(sound(), tune);
    EXPECT_EQ(made_, 2);
    EXPECT_EQ(again.width, 3);
    EXPECT_EQ(again.height, 2);
    EXPECT_EQ(again.rgba, first.rgba);
}

TEST_F(ContentCache, AnUnreadableFileIsMadeAgainAndReplaced) {
    set_cache_folder(folder_);
    picture();
    sound();
    struct Damage {
        const char* file;
        std::string bytes;
    };
    // The length 8 is spelled out because the bytes contain zeros, where a plain literal would end
    // after five.
    for (const Damage& d : {Damage{"face.picture", std::string("RFP1\x03\0\0\0", 8)}, Damage{"face.picture", "not a picture at all"},
                            Damage{"tune.samples", std::string("RFS1\xff\xff\xff\x7f", 8)}, Damage{"tune.samples", ""}}) {
        SCOPED_TRACE(d.file);
        std::ofstream(folder_ / d.file, std::ios::binary | std::ios::trunc) << d.bytes;
        made_ = 0;
        picture();
        sound();
        EXPECT_EQ(made_, 1);   // the damaged one, and only once
        // Asking again shows that the remade item was also written back over the damaged file.
        picture();
        sound();
        EXPECT_EQ(made_, 1);
    }
}

TEST_F(ContentCache, AnotherBuildsFolderIsClearedAway) {
    set_cache_folder(folder_);
    picture();
    set_cache_folder(root_ / "cache" / "build-b");
    EXPECT_FALSE(std::filesystem::exists(folder_));
    // Counts from zero again, so the 1 below is the picture made anew for build-b.
    made_ = 0;
    picture();
    EXPECT_EQ(made_, 1);
    EXPECT_TRUE(std::filesystem::exists(root_ / "cache" / "build-b" / "face.picture"));
}

TEST_F(ContentCache, WithoutAFolderEverythingIsMadeEachTime) {
    set_cache_folder({});
    picture();
    picture();
    sound();
    // Two pictures and one sound, with nothing reused.
    EXPECT_EQ(made_, 3);
    // The fixture only composes the path, so a folder here could only come from the cache.
    EXPECT_FALSE(std::filesystem::exists(root_));
}

}  // namespace
}  // namespace rf::content
