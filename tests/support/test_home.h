#pragma once
// A scratch folder with a bin/ of stand-in programs, put first on PATH, for tests that
// start real processes and must see what they were asked to do.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "tests/support/temp_folder.h"

class TestHome {
  public:
    TestHome() {
        std::filesystem::create_directories(dir_ / "bin");
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    }
    ~TestHome() { setenv("PATH", oldPath_.c_str(), 1); }

    const std::filesystem::path& Dir() const { return dir_; }

    // A stand-in program that appends its arguments, one line per start, to NAME.log.
    void AddRecorder(const std::string& name) const {
        auto path = dir_ / "bin" / name;
        std::ofstream(path) << "#!/bin/sh\necho \"$@\" >> '" << (dir_ / (name + ".log")).string()
                            << "'\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    void AddFile(const std::string& relative, const std::string& text = "<html></html>") const {
        auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // What the recorder NAME was started with, waiting up to `seconds` for `lines` lines.
    std::string Recorded(const std::string& name, int lines = 1, int seconds = 20) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        std::string text;
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(dir_ / (name + ".log"));
            std::stringstream s;
            s << in.rdbuf();
            text = s.str();
            int count = 0;
            for (char c : text) count += c == '\n';
            if (count >= lines)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return text;
    }

  private:
    testsupport::TempFolder temp_{"helpcmd"};
    std::filesystem::path dir_ = temp_.path();
    std::string oldPath_;
};
