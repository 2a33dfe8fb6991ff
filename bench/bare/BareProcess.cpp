// The smallest C++ program that links the C++ runtime: what starting any process costs here,
// the yardstick of the program's own start-up.
#include <iostream>

int main() {
    std::cout.flush();
    return 0;
}
