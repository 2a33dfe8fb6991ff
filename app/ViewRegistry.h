#pragma once

namespace shell {
class Program;
}

namespace app {

// Tells the program how to make each of the thirteen views.
void RegisterAllViews(shell::Program& program);

}  // namespace app
