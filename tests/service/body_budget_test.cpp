// SPDX-License-Identifier: MIT
// The byte budget of a fetch: the first answer always grows, and the others
// take only the room that everything held and the lengths announced before
// them leave.
#include "service/body_budget.hpp"

#include <gtest/gtest.h>

namespace plivex::service {
namespace {

TEST(BodyBudget, LeavesTheAnswersBeforeEachTheRoomTheyAnnounced) {
  BodyBudget budget(100);
  budget.set_first(0);
  budget.expect(0, 40);  // the first announces 40
  budget.expect(2, 50);  // a later one's length holds no room for those before it
  budget.take(1, 30);

  // The first, always; 1 within 100 - 30 held - 40 announced by 0; 3 also
  // within what 2 announced.
  EXPECT_TRUE(budget.admits(0, 1000));
  EXPECT_TRUE(budget.admits(1, 30));
  EXPECT_FALSE(budget.admits(1, 31));
  EXPECT_FALSE(budget.admits(3, 1));

  // What arrives of an announced answer moves from announced to held; an
  // answer given back announces nothing more.
  budget.take(0, 40);
  EXPECT_TRUE(budget.admits(1, 30));
  budget.give_back(2, 0);
  EXPECT_TRUE(budget.admits(3, 30));
  EXPECT_FALSE(budget.admits(3, 31));
  EXPECT_EQ(budget.held(), 70u);
  EXPECT_EQ(budget.peak(), 70u);
}

TEST(BodyBudget, TheFirstMayGrowPastItAndQueuedAnswersThenMakeRoom) {
  BodyBudget budget(100);
  budget.set_first(0);
  budget.queue(60);
  budget.take(0, 50);
  EXPECT_TRUE(budget.wants_room());  // 110 held, 60 of it queued
  EXPECT_FALSE(budget.admits(1, 1));
  budget.unqueue(60);
  EXPECT_FALSE(budget.wants_room());
  EXPECT_TRUE(budget.admits(1, 50));
  EXPECT_EQ(budget.peak(), 110u);
}

}  // namespace
}  // namespace plivex::service
