/*
 * Exercises the selection bookkeeping and the file-level helpers of CQvFile. A seeded property run
 * applies thousands of random selects, deselects, inserts, removals, group creations and flag
 * changes, and after each one CheckInvariants recomputes every count and link from scratch.
 * Fixture tests then pin the exact selection order and indices around a two-member group. The rest
 * cover naming, the description comment, the extent and corners, the per-matrix bounding-box cache
 * of library parts, group name listing and RemoveAll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ModelText.h"
#include "model/QvCommentPart.h"
#include "model/QvFile.h"
#include "model/SelectionGroup.h"

namespace {

// An element of any type with a box, counting how often it is asked for it.
class CBoxPart : public CQvPart {
 public:
  // With no arguments the element is a Line whose two corners both sit at the origin, so its box
  // is a single point.
  explicit CBoxPart(ElementType t = ElementType::Line, CVector3 a = {}, CVector3 b = {})
      : CQvPart(t), m_a(a), m_b(b) {}
  // Reports only the base flags and always claims one description.
  int Describe(ElementDescription& out) const override {
    DescribeFlags(out);
    return 1;
  }
  // CopyBase carries over the base state, while the new object's call counter starts again at
  // zero.
  std::unique_ptr<CQvPart> Clone() const override {
    auto c = std::make_unique<CBoxPart>(GetType(), m_a, m_b);
    CopyBase(*c);
    return c;
  }
  // Each corner is mapped by the matrix and then shifted by the offset, and min and max widen
  // component by component. The trailing int is ignored, and the counter shows whether a caller
  // walked this element or reused a cached box.
  void ExtendBoundingBox(const CVector3& offset, const CMatrix3& matrix, CVector3& min, CVector3& max,
                         int) override {
    ++calls;
    for (CVector3 p : {m_a, m_b}) {
      p = matrix * p + offset;
      min.Set(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
      max.Set(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    }
  }
  int calls = 0;

 private:
  CVector3 m_a, m_b;
};

// Every invariant of the selection and the groups.
void CheckInvariants(const CQvFile& f) {
  // The first pass checks that an element appears in the selection list exactly once when its flag
  // is set and never otherwise. It also checks that group links agree in both directions.
  const size_t n = f.GetCount();
  for (size_t i = 0; i < n; ++i) {
    const CQvPart* e = f.GetAt(i);
    size_t entries = 0;
    for (size_t p = 0; p < f.GetSelectedCount(); ++p) entries += f.GetSelected(p) == e ? 1 : 0;
    ASSERT_EQ(entries, e->selected ? 1u : 0u) << "element " << i;
    // A group points to itself as its own group, and each member must still be in the list and
    // point back to it.
    if (e->GetType() == ElementType::Group) {
      auto* g = static_cast<const CSelectionGroup*>(e);
      ASSERT_EQ(g->GetGroup(), g);
      for (CQvPart* m : g->GetMembers()) {
        ASSERT_GE(f.IndexOf(m), 0) << "member outside the list";
        ASSERT_EQ(m->GetGroup(), g);
      }
    } else if (CSelectionGroup* g = e->GetGroup()) {
      ASSERT_GE(f.IndexOf(g), 0) << "group outside the list";
      ASSERT_EQ(std::count(g->GetMembers().begin(), g->GetMembers().end(), e), 1);
    }
  }
  // Every selection entry must map through GetSelectedIndex to the same element, so inserts and
  // removals have to renumber stored indices. Selecting any member of a group must also select the
  // group and all its members.
  for (size_t p = 0; p < f.GetSelectedCount(); ++p) {
    const CQvPart* e = f.GetSelected(p);
    int32_t index = f.GetSelectedIndex(static_cast<int32_t>(p));
    ASSERT_GE(index, 0);
    ASSERT_EQ(f.GetAt(static_cast<size_t>(index)), e) << "stale index at entry " << p;
    ASSERT_TRUE(e->selected);
    if (CSelectionGroup* g = e->GetGroup()) {  // the group closure
      ASSERT_TRUE(g->selected);
      for (CQvPart* m : g->GetMembers()) ASSERT_TRUE(m->selected);
    }
  }
  // The order lists selection positions whose file indices strictly ascend, one for each entry.
  std::vector<int32_t> order = f.GetSelectionOrder();
  ASSERT_EQ(order.size(), f.GetSelectedCount());
  for (size_t k = 1; k < order.size(); ++k)
    ASSERT_LT(f.GetSelectedIndex(order[k - 1]), f.GetSelectedIndex(order[k]));
  // Kind 0 matches every element, so it must equal the plain selection size.
  ASSERT_EQ(f.CountSelected(0), static_cast<int32_t>(f.GetSelectedCount()));
  // The kept counts agree with a walk of the lists now, whatever changed since they were taken.
  auto matches = [](int kind, const CQvPart* e) {
    const bool flags[] = {true,         e->IsLinePrimitive(), e->IsPartLike(),
                          e->stepContent, e->movable,           e->GetType() == ElementType::Group,
                          e->ghost,      e->CanEdit() != 0,     e->hidden};
    return flags[kind] ? 1 : 0;
  };
  for (int kind = 0; kind < 9; ++kind) {
    int32_t all = 0, selected = 0;
    for (size_t i = 0; i < n; ++i) all += matches(kind, f.GetAt(i));
    for (size_t p = 0; p < f.GetSelectedCount(); ++p) selected += matches(kind, f.GetSelected(p));
    ASSERT_EQ(f.CountElements(kind), all) << "kind " << kind;
    ASSERT_EQ(f.CountSelected(kind), selected) << "kind " << kind;
  }
}

// Draws one of five non-group types with zero corners. The element is movable half the time and
// hidden about one time in seven.
std::unique_ptr<CQvPart> RandomElement(std::mt19937& rng) {
  static const ElementType kTypes[] = {ElementType::Comment, ElementType::Line, ElementType::Reference,
                                       ElementType::Triangle, ElementType::Bfc};
  auto e = std::make_unique<CBoxPart>(kTypes[rng() % 5]);
  e->movable = rng() % 2;
  e->hidden = rng() % 7 == 0;
  return e;
}

TEST(SelectionProperty, RandomOperationsKeepEveryInvariant) {
  // A fixed seed makes a failing step reproducible by its number.
  std::mt19937 rng(20261210);
  CQvFile f;
  for (int i = 0; i < 50; ++i) f.Append(RandomElement(rng));
  for (int step = 0; step < 5000; ++step) {
    const int32_t n = static_cast<int32_t>(f.GetCount());
    // For n = 50, rng() % 52 - 1 spans -1..50, so out-of-range indices on both sides are
    // exercised.
    const int32_t index = static_cast<int32_t>(rng() % (n + 2)) - 1;  // -1 and n included
    const int op = static_cast<int>(rng() % 12);
    SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
    switch (op) {
      case 0:
      case 1: {
        // Select returns 1 only for a fresh in-range element; an already selected or out-of-range
        // index returns 0 and leaves the count alone.
        bool wasSelected = index >= 0 && index < n && f.GetAt(static_cast<size_t>(index))->selected;
        size_t before = f.GetSelectedCount();
        int r = f.Select(index);
        if (wasSelected || index < 0 || index >= n) {
          EXPECT_EQ(r, 0);
          EXPECT_EQ(f.GetSelectedCount(), before);
        } else {
          EXPECT_EQ(r, 1);
        }
        break;
      }
      case 2:
        f.SelectOnly(index);
        break;
      case 3: {
        bool wasSelected = index >= 0 && index < n && f.GetAt(static_cast<size_t>(index))->selected;
        EXPECT_EQ(f.Deselect(index), wasSelected ? 1 : 0);
        if (wasSelected) {
          EXPECT_FALSE(f.GetAt(static_cast<size_t>(index))->selected);
        }
        break;
      }
      case 4:
        if (rng() % 8 == 0)
          f.SelectAll();
        else
          f.ClearSelection();
        break;
      case 5:
      case 6:
        // -1 is clamped to the front, and n appends at the end.
        f.InsertAt(static_cast<size_t>(std::max(index, 0)), RandomElement(rng));
        break;
      case 7:
        // Removal only happens while more than ten elements remain, so the list never drains.
        if (n > 10 && index >= 0) f.RemoveAt(static_cast<size_t>(index));
        break;
      case 8: {  // a new group of unselected, ungrouped elements, after its last member
        auto group = std::make_unique<CSelectionGroup>("G" + std::to_string(step));
        int32_t last = -1;
        // Picks that are selected or already grouped are skipped, so the new group starts
        // unselected and nests nothing. When no pick survives, the group is dropped.
        for (int k = 0; k < 4 && n > 0; ++k) {
          int32_t i = static_cast<int32_t>(rng() % n);
          CQvPart* e = f.GetAt(static_cast<size_t>(i));
          if (e->selected || e->GetGroup()) continue;
          group->AddMember(e);
          last = std::max(last, i);
        }
        if (last >= 0) f.InsertAt(static_cast<size_t>(last + 1), std::move(group));
        break;
      }
      case 9:  // dissolve a group
        // Each group in turn is taken with a chance of one in three. Removing a group dissolves it
        // and leaves its members in the list.
        for (size_t i = 0; i < f.GetCount(); ++i)
          if (f.GetAt(i)->GetType() == ElementType::Group && rng() % 3 == 0) {
            f.RemoveAt(i);
            break;
          }
        break;
      case 10:  // flags of the selection, or of every movable element
        // The second argument is nonzero about one time in four.
        f.SetHiddenOfSelected(rng() % 2 == 0, static_cast<int>(rng() % 4 == 0));
        break;
      case 11:
        f.SetGhostOfSelected(rng() % 2 == 0);
        break;
    }
    CheckInvariants(f);
    // A failed ASSERT inside the helper only returns from the helper, so the run must stop here
    // itself.
    if (HasFatalFailure()) return;
  }
}

// Indices 0 to 3 are plain boxes, with 1 and 3 in group "Two", which is appended last at index 4.
struct Fixture {
  CQvFile f;
  CSelectionGroup* group = nullptr;
  // 0 a, 1 member, 2 b, 3 member, 4 group
  Fixture() {
    for (int i = 0; i < 4; ++i) f.Append(std::make_unique<CBoxPart>());
    auto g = std::make_unique<CSelectionGroup>("Two");
    g->AddMember(f.GetAt(1));
    g->AddMember(f.GetAt(3));
    group = g.get();
    f.Append(std::move(g));
  }
};

// Selecting 3 records the element first, then its group, then the other member, giving indices 3,
// 4, 1. A selection that is exactly one group counts as single, and GetSelectedIndex(-1) reports
// the group.
TEST(Selection, SelectingAMemberOfATwoMemberGroupSelectsThree) {
  Fixture x;
  EXPECT_EQ(x.f.Select(3), 1);
  ASSERT_EQ(x.f.GetSelectedCount(), 3u);
  EXPECT_EQ(x.f.GetSelectedIndex(0), 3);
  EXPECT_EQ(x.f.GetSelectedIndex(1), 4);  // the group
  EXPECT_EQ(x.f.GetSelectedIndex(2), 1);  // the other member
  EXPECT_EQ(x.f.GetSelectedIndex(-1), 4);
  EXPECT_EQ(x.f.IsSelectionGrouped(1), 1);
  EXPECT_EQ(x.f.Select(1), 0);  // already selected
  EXPECT_EQ(x.f.GetSelectedCount(), 3u);
  EXPECT_EQ(x.f.Deselect(1), 1);  // deselects the whole group
  EXPECT_EQ(x.f.GetSelectedCount(), 0u);
}

// GetSelectedIndex(-1) is -1 with nothing selected, the index of the lone element with one, and -1
// again with two ungrouped elements. Position 5 is past the list and also yields -1.
// SelectOnly(-1) clears everything and returns 0.
TEST(Selection, SingleAndSpecialIndices) {
  Fixture x;
  EXPECT_EQ(x.f.GetSelectedIndex(-1), -1);
  EXPECT_EQ(x.f.GetSingleSelected(), nullptr);
  EXPECT_EQ(x.f.IsSelectionGrouped(0), 0);
  x.f.Select(2);
  EXPECT_EQ(x.f.GetSelectedIndex(-1), 2);
  EXPECT_EQ(x.f.GetSingleSelectedType(), 4);
  EXPECT_EQ(x.f.SelectOnly(2), 0);  // already the only one
  x.f.Select(0);
  EXPECT_EQ(x.f.GetSelectedIndex(-1), -1);
  EXPECT_EQ(x.f.GetSelectedIndex(5), -1);
  int32_t pos = 0, index = 0;
  EXPECT_EQ(x.f.GetLastSelected(pos, index), x.f.GetAt(2));
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(x.f.SelectOnly(-1), 0);
  EXPECT_EQ(x.f.GetSelectedCount(), 0u);
  EXPECT_EQ(x.f.GetLastSelected(pos, index), nullptr);
}

// Of the five selected elements, only element 2 is movable. The four boxes count as line
// primitives, and only the group is a group or editable. Kinds -1 and 9 lie outside the table and
// count 0.
TEST(Selection, MovableAndCounting) {
  Fixture x;
  x.f.GetAt(2)->movable = true;
  x.f.GetAt(0)->hidden = true;
  x.f.SelectAll();
  EXPECT_EQ(x.f.GetSelectedCount(), 5u);
  EXPECT_EQ(x.f.GetSelectedMovable(0), x.f.GetAt(2));
  EXPECT_EQ(x.f.GetSelectedMovable(1), nullptr);
  EXPECT_EQ(x.f.CountSelected(1), 4);
  EXPECT_EQ(x.f.CountSelected(5), 1);
  EXPECT_EQ(x.f.CountSelected(7), 1);  // only the group can be edited here
  EXPECT_EQ(x.f.CountElements(8), 1);
  EXPECT_EQ(x.f.CountSelected(9), 0);
  EXPECT_EQ(x.f.CountElements(-1), 0);
}

// Selections of 2 and then 3 hold elements 2, 3, 4 and 1. Inserting at the front shifts them to 3,
// 4, 5 and 2. Removing the group at 5 returns it, clears its members' links and leaves three
// entries selected.
TEST(Selection, RemovingAndInsertingKeepTheIndices) {
  Fixture x;
  x.f.Select(2);
  x.f.Select(3);
  x.f.InsertAt(0, std::make_unique<CBoxPart>());
  CheckInvariants(x.f);
  EXPECT_EQ(x.f.GetSelectedIndex(0), 3);
  auto removed = x.f.RemoveAt(5);  // the group: dissolved, its members stay selected
  EXPECT_EQ(removed.get(), x.group);
  EXPECT_EQ(x.f.GetAt(2)->GetGroup(), nullptr);
  CheckInvariants(x.f);
  EXPECT_EQ(x.f.GetSelectedCount(), 3u);
}

// The .ldr and .dat extensions are kept in any letter case. Any other extension, .mpd included,
// gets .ldr appended.
TEST(ModelFile, SetNameKeepsLDrawExtensions) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {{"model", "model.ldr"},
               {"MODEL.DAT", "MODEL.DAT"},
               {"a.Ldr", "a.Ldr"},
               {"picture.mpd", "picture.mpd.ldr"},
               {"dots.in.name", "dots.in.name.ldr"}};
  for (auto c : cases) {
    CQvFile f;
    f.SetName(c.in);
    EXPECT_EQ(f.GetName(), c.out);
  }
}

// Only the first name line is rewritten, its keyword is matched without regard to case, and the
// path is cut after the last slash or backslash.
TEST(ModelFile, NameCommentTakesTheFileNameOnly) {
  auto f = LoadText("0 Title\n0 name: old.ldr\n0 Name: second.ldr\n");
  f->SetNameComment("C:\\models\\sub/new.ldr");
  EXPECT_EQ(WriteElement(*f->GetAt(1)), "0 Name: new.ldr\n");
  EXPECT_EQ(WriteElement(*f->GetAt(2)), "0 Name: second.ldr\n");
}

// With no elements, the description falls back to the file name. SetDescription returns 1 when it
// inserts a comment at the front, which shifts selection index 0 to 1. A second call replaces that
// comment in place.
TEST(ModelFile, DescriptionIsTheLeadingPlainComment) {
  CQvFile f;
  f.SetName("car");
  EXPECT_EQ(f.GetDescription(), "car.ldr");
  f.Append(std::make_unique<CBoxPart>());
  f.Select(0);
  EXPECT_EQ(f.SetDescription("A car"), 1);
  EXPECT_EQ(f.GetCount(), 2u);
  EXPECT_EQ(f.GetDescription(), "A car");
  EXPECT_EQ(f.GetSelectedIndex(0), 1);
  f.SetDescription("A red car");
  EXPECT_EQ(f.GetCount(), 2u);
  EXPECT_EQ(f.GetDescription(), "A red car");
}

// A negative size marks an extent that no element widened, and the centre stays at the origin.
TEST(ModelFile, ExtentOfAnEmptyFileIsNegative) {
  CQvFile f;
  f.UpdateExtent();
  EXPECT_EQ(f.GetSize(), CVector3(-2e200, -2e200, -2e200));
  EXPECT_EQ(f.GetCenter(), CVector3());
}

// The ghost is left out of the extent. x spans -10..10, y spans -24..0 and z spans 2..4, giving
// size (20, 24, 2) and centre (0, -12, 3). Corner 0 is the minimum, 6 the maximum, 2 is (max x,
// min y, max z) and 7 is (min x, max y, max z).
TEST(ModelFile, ExtentAndCorners) {
  CQvFile f;
  f.Append(std::make_unique<CBoxPart>(ElementType::Line, CVector3(-10, 0, 2), CVector3(10, -24, 4)));
  auto ghost = std::make_unique<CBoxPart>(ElementType::Line, CVector3(100, 100, 100), CVector3());
  ghost->ghost = true;
  f.Append(std::move(ghost));
  f.UpdateExtent();
  EXPECT_EQ(f.GetSize(), CVector3(20, 24, 2));
  EXPECT_EQ(f.GetCenter(), CVector3(0, -12, 3));
  EXPECT_EQ(f.GetCorner(0), CVector3(-10, -24, 2));
  EXPECT_EQ(f.GetCorner(2), CVector3(10, -24, 4));
  EXPECT_EQ(f.GetCorner(6), CVector3(10, 0, 4));
  EXPECT_EQ(f.GetCorner(7), CVector3(-10, 0, 4));
}

// A second call with the same matrix does not walk the element again, yet hi.x reaches 120, so the
// cached box is shifted by the new offset. A new matrix forces a fresh walk, and it maps (20, 24,
// 20) to (-20, 24, -20).
TEST(ModelFile, LibraryPartBoxIsWalkedOncePerMatrix) {
  CQvFile part;
  part.libraryFile = true;
  part.Append(std::make_unique<CBoxPart>(ElementType::Line, CVector3(0, 0, 0), CVector3(20, 24, 20)));
  auto* spy = static_cast<CBoxPart*>(part.GetAt(0));
  CVector3 lo(1e200, 1e200, 1e200), hi(-1e200, -1e200, -1e200);
  part.ExtendBoundingBox(CVector3(0, 0, 0), CMatrix3::Identity(), lo, hi, 0);
  part.ExtendBoundingBox(CVector3(100, 0, 0), CMatrix3::Identity(), lo, hi, 0);
  EXPECT_EQ(spy->calls, 1);
  EXPECT_EQ(lo, CVector3(0, 0, 0));
  EXPECT_EQ(hi, CVector3(120, 24, 20));
  CMatrix3 turned(-1, 0, 0, 0, 1, 0, 0, 0, -1);
  part.ExtendBoundingBox(CVector3(), turned, lo, hi, 0);
  EXPECT_EQ(spy->calls, 2);
  EXPECT_EQ(lo, CVector3(-20, 0, -20));
}

TEST(ModelFile, GroupNamesExceptOne) {
  auto f = LoadText("0 TOLVO BTG A\n0 x\n0 GROUP 1 A\n0 TOLVO BTG B\n0 y\n0 GROUP 1 B\n");
  auto* a = dynamic_cast<CSelectionGroup*>(f->GetAt(1));
  ASSERT_NE(a, nullptr);
  // Passing a group leaves its own name out, while nullptr lists every name.
  EXPECT_EQ(f->GetGroupNames(a), std::vector<std::string>{"B"});
  EXPECT_EQ(f->GetGroupNames(nullptr), (std::vector<std::string>{"A", "B"}));
}

// Besides emptying the elements and the selection, RemoveAll puts the rotation point list back to
// its default.
TEST(ModelFile, RemoveAllEmptiesAndResetsRotationPoints) {
  auto f = LoadText("0 ROTATION CENTER 1 2 3 1 \"p\"\n0 CLEAR\n");
  f->SelectAll();
  f->RemoveAll();
  EXPECT_EQ(f->GetCount(), 0u);
  EXPECT_EQ(f->GetSelectedCount(), 0u);
  EXPECT_TRUE(f->GetRotationPoints().IsDefaultList());
}

}  // namespace
