// A small program for the process tests to start: it does one thing its arguments say.
//   exit N             end with exit code N
//   sleep MS FILE      sleep, then write FILE and end with 0
//   args FILE ...      write each further argument on a line of FILE
//   stdin FILE         write how many bytes standard input gave before its end
//   pwd FILE           write the working directory
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Write(const char* file, const std::string& text) {
    FILE* f = std::fopen(file, "w");
    if (!f)
        std::exit(90);
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 99;
    std::string what = argv[1];
    if (what == "exit")
        return std::atoi(argv[2]);
    if (what == "sleep" && argc >= 4) {
        usleep(static_cast<useconds_t>(std::atoi(argv[2])) * 1000u);
        Write(argv[3], "done");
        return 0;
    }
    if (what == "args") {
        std::string text;
        for (int i = 3; i < argc; ++i) text += std::string(argv[i]) + "\n";
        Write(argv[2], text);
        return 0;
    }
    if (what == "stdin") {
        char buffer[256];
        long total = 0;
        ssize_t n;
        while ((n = read(0, buffer, sizeof buffer)) > 0) total += n;
        Write(argv[2], std::to_string(total) + (n < 0 ? " error" : ""));
        return 0;
    }
    if (what == "pwd") {
        char cwd[4096];
        Write(argv[2], getcwd(cwd, sizeof cwd) ? cwd : "?");
        return 0;
    }
    return 98;
}
