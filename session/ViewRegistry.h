#pragma once

namespace generator {
class Clock;
}
namespace shell {
class Program;
}

namespace app {

// Tells the program how to make each of the thirteen views; the random generator reads clock.
void RegisterAllViews(shell::Program& program, const generator::Clock& clock);

}  // namespace app
