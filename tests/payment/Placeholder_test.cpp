/*
 * A single empty test that passes as soon as the program builds, links and runs.
 */
#include <gtest/gtest.h>
TEST(Placeholder, Nada) {}
