// SPDX-License-Identifier: MIT
#include "app/startup.hpp"

// Drops the program name and passes the remaining arguments and an environment snapshot to run,
// whose result becomes the exit status.
int main(int argc, char** argv) {
  return plivex::app::run({argv + 1, argv + argc}, plivex::app::Environment::from_process());
}
