#pragma once
// The draw both random orders of the trainer are made by: the question
// order of a test and the screen order of a question's answers.
#include <functional>
#include <span>

namespace trainer {

// Seeds the generator from the clock, then puts the items 1 to n (n being
// the size of `places`) into places 1 to n in turn: each item takes the
// place `place` makes of a fresh uniform draw u (0 <= u < 1), drawn again
// while that place lies outside 1..n or is taken.
void drawUntilFree(std::span<int> places, const std::function<int(double u)>& place);

}  // namespace trainer
