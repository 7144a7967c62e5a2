// SPDX-License-Identifier: MIT
#include "app/startup.hpp"

int main() { return plivex::app::run(plivex::app::Environment::from_process()); }
