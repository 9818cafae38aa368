// A program the runner tests start: writes its current directory and its arguments, one a
// line, to the file its first argument names, then waits until the file its second
// argument names exists ("-" for no wait) and ends with the code its third argument gives.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 4) return 100;
    {
        char cwd[4096] = {};
        std::ofstream record(argv[1], std::ios::trunc);
        record << (getcwd(cwd, sizeof cwd) ? cwd : "?") << '\n';
        for (int i = 1; i < argc; ++i)
            record << argv[i] << '\n';
    }
    const std::string gate = argv[2];
    while (gate != "-" && access(gate.c_str(), F_OK) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::atoi(argv[3]);
}
