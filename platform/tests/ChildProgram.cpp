// A stand-in program for the start tests: appends one line per argument (argv[1] onwards, UTF-8) to the file
// named by LX_CHILD_OUT, after a first line "pid <process id>", and ends with the exit code LX_CHILD_EXIT.
// LX_CHILD_SLEEP_MS makes it wait that long first, so a test can tell whether its caller waited.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
  if (const char* ms = std::getenv("LX_CHILD_SLEEP_MS")) usleep(useconds_t(std::atoi(ms)) * 1000u);
  const char* out = std::getenv("LX_CHILD_OUT");
  if (out && *out) {
    std::string text = "pid " + std::to_string(getpid()) + "\n";
    for (int i = 1; i < argc; ++i) text += std::string(argv[i]) + "\n";
    // Written whole under a temporary name, then renamed, so a test polling for the file reads it complete.
    const std::string tmp = std::string(out) + ".part";
    if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
      std::rename(tmp.c_str(), out);
    }
  }
  const char* code = std::getenv("LX_CHILD_EXIT");
  return code ? std::atoi(code) : 0;
}
