/*
 * Holds the built-in minifigure description: one slot per body position, with its INI section,
 * dialog label and controls, default colour and choice, placement relative to a parent slot, spin
 * range and part choices. MakeTable builds it through two small helpers, and MinifigMasterTable
 * hands out the single shared copy. A slot's parent is its index in this table, so reordering the
 * entries changes which slot each one hangs from.
 */
#include "model/MinifigSlots.h"

#include "platform/StringTable.h"

namespace {
using List = std::vector<MinifigInfo>;

// A choice that needs no extra placement within its slot gets the zero offset and the identity
// matrix by default.
MinifigInfo I(const char* description, const char* file, CVector3 offset = {},
              CMatrix3 matrix = CMatrix3::Identity()) {
  MinifigInfo info;
  info.description = description;
  info.file = file;
  info.offset = offset;
  info.matrix = matrix;
  return info;
}

// Arguments follow the slot's fields in order. A spin of 0, with axis none and range 0 to 0, marks
// a slot whose angle SetAngle ignores.
MinifigSlot S(const char* section, const char* label, int combo, int spin, ColorNumber color, int choice,
              int parent, CVector3 offset, CMatrix3 matrix, CVector3 axis, int amin, int amax, List choices) {
  MinifigSlot s;
  s.section = section;
  s.label = label;
  s.comboId = combo;
  s.spinId = spin;
  s.color = color;
  s.choice = choice;
  s.parent = parent;
  s.offset = offset;
  s.matrix = matrix;
  s.axis = axis;
  s.angleMin = amin;
  s.angleMax = amax;
  s.choices = std::move(choices);
  return s;
}

MinifigSlotTable MakeTable() {
  const CMatrix3 id = CMatrix3::Identity();
  // The two arm matrices are transposes of each other, so the arms are turned by the same amount
  // in opposite senses about z.
  const CMatrix3 leftArm(0.985, -0.17, 0, 0.17, 0.985, 0, 0, 0, 1);
  const CMatrix3 rightArm(0.985, 0.17, 0, -0.17, 0.985, 0, 0, 0, 1);
  // Both hand matrices leave x fixed and so turn about the x axis.
  const CMatrix3 hand(1, 0, 0, 0, 0.707, -0.707, 0, 0.707, 0.707);
  const CMatrix3 handAcc(1, 0, 0, 0, 0.97, -0.242, 0, 0.242, 0.97);
  // none is the zero vector, given as the axis of the slots that do not spin.
  const CVector3 none, y(0, 1, 0), x(1, 0, 0), z(0, 0, 1);
  // The descriptions are marked for the language template and translated where they are shown.
  const List hats = {I(N_("None"), ""),
                     I(N_("Cap"), "4485.dat"),
                     I(N_("Construction Helmet"), "3833.dat"),
                     I(N_("Police hat"), "3624.dat"),
                     I(N_("Castle Helmet with Chin-Guard"), "3896.DAT"),
                     I(N_("Castle Helmet with Neck Protector"), "3844.DAT"),
                     I(N_("Helmet"), "2446.DAT"),
                     I(N_("Wizards Hat"), "6131.DAT")};
  // The head slot's default choice, 2, is the third entry here, the grin and eyebrows head; the
  // hat slot's default, 1, is the cap.
  const List heads = {I(N_("Stud Hollow"), "3626B.dat"),
                      I(N_("Stud Solid"), "3626A.dat"),
                      I(N_("Grin and Eyebrows Pattern"), "3626BP05.dat"),
                      I(N_("Grin and Pointed Moustache Pattern"), "3626BP03.dat"),
                      I(N_("Grin and Sunglasses Pattern"), "3626BP04.dat"),
                      I(N_("Grin Pattern"), "3626BP01.dat"),
                      I(N_("Woman Pattern"), "3626BP02.dat")};
  // The empty file of None makes BuildFigure hide the slot. A chosen neck part also moves the hat
  // and head in BuildFigure.
  const List necks = {I(N_("None"), ""), I(N_("Jet pack"), "4736.dat"), I(N_("Vest"), "3840.DAT")};
  const List bodies = {I(N_("Plain"), "973.dat"),
                       I(N_("Airplane Logo Pattern"), "973P16.DAT"),
                       I(N_("Blacktron I Pattern"), "973P52.DAT"),
                       I(N_("Blacktron II Pattern"), "973P51.DAT"),
                       I(N_("Castle Chainmail Pattern"), "973P41.DAT"),
                       I(N_("Castle Red/Gray Pattern"), "973P47.DAT"),
                       I(N_("Dungarees Pattern"), "973p1a.dat"),
                       I(N_("Gold Ice Planet Pattern"), "973P61.DAT"),
                       I(N_("Horizontal Stripes Pattern"), "973p1d.dat"),
                       I(N_("MTron Logo Pattern"), "973P68.DAT"),
                       I(N_("Pirate Stripes Pattern (Blue/Cream)"), "973P32.DAT"),
                       I(N_("Pirate Stripes Pattern (Red/Black)"), "973P33.DAT"),
                       I(N_("Pirate Stripes Pattern (Red/Cream)"), "973P31.DAT"),
                       I(N_("Red V-Neck and Buttons Pattern"), "973P17.DAT"),
                       I(N_("Robot Pattern"), "973P63.DAT"),
                       I(N_("'S' Logo Pattern"), "973P14.DAT"),
                       I(N_("Shell Logo Pattern"), "973P60.DAT"),
                       I(N_("Silver Ice Planet Pattern"), "973P62.DAT"),
                       I(N_("Suit and Tie Pattern"), "973P18.DAT"),
                       I(N_("Train Chevron Pattern"), "973P19.DAT"),
                       I(N_("Vertical Striped Blue/Red Pattern"), "973P02.DAT"),
                       I(N_("Vertical Striped Red/Blue Pattern"), "973P01.DAT")};
  // The library has given the hips, arms, hands, legs and some accessories new numbers; the old
  // files are stubs "~Moved to" the new ones, or obsolete, and the current parts sit in the same
  // place (the hips and legs keep their origin at the hip joint). The dungarees and the stripes
  // torsos now come with their pattern in its own colours, the first of their kind listed here.
  const List hips = {I(N_("Hips"), "3815b.dat"), I(N_("Robot Hips"), "3815bp63.dat")};
  // One hand file serves both hands; the two hand slots differ in the sign of their x offset and
  // in their parent arm.
  const List hands = {I(N_("Hand"), "3820.dat")};
  // Only the harpoon is moved within its slot, by 28 along y from the hand accessory's placement.
  const List handAccs = {I(N_("None"), ""), I(N_("Knive"), "44658.dat"), I(N_("Harpoon"), "57467.dat", {0, 28, 0})};
  const List leftLegs = {I(N_("Plain"), "3816c.dat"), I(N_("Robot"), "3816cp63.dat"), I(N_("Wooden"), "2532.dat")};
  // The wooden right leg uses the same file as the left one, turned by a matrix that negates x and
  // z, a half turn about y.
  const List rightLegs = {I(N_("Plain"), "3817c.dat"), I(N_("Robot"), "3817cp63.dat"),
                          I(N_("Wooden"), "2532.dat", {}, CMatrix3(-1, 0, 0, 0, 1, 0, 0, 0, -1))};
  // The accessories hang from the leg slots (parents 11 and 12), so they follow a leg's angle.
  // Both lists place the flipper and the ski 28 along y, with the x offset mirrored between the
  // two lists.
  const List leftLegAccs = {I(N_("None"), ""), I(N_("Flipper"), "59275a.dat", {-10, 28, 0}),
                            I(N_("Ski"), "6120.dat", {-10, 28, 0})};
  const List rightLegAccs = {I(N_("None"), ""), I(N_("Flipper"), "59275a.dat", {10, 28, 0}),
                             I(N_("Ski"), "6120.dat", {10, 28, 0})};
  // The slots are named as the viewer sees the figure, the arm entries by the part they place: the
  // figure's right arm is on the viewer's left.
  return {
      S("HATS", N_("Hat / Hairpiece:"), 1374, 1394, 1, 1, 1, {0, 0, 0}, id, y, 0, 359, hats),
      S("HEAD", N_("Head:"), 1375, 1395, 14, 2, -1, {0, -24, 0}, id, y, 0, 359, heads),
      S("NECK", N_("Neck:"), 1376, 0, 0, 0, -1, {}, id, none, 0, 0, necks),
      S("BODY", N_("Torso:"), 1377, 0, 0, 0, -1, {}, id, none, 0, 0, bodies),
      S("BODY2", N_("Hips:"), 1404, 0, 0, 0, -1, {0, 32, 0}, id, none, 0, 0, hips),
      S("LARM", N_("Left arm:"), 0, 1400, 0, 0, -1, {-15.552, 9, 0}, leftArm, x, 0, 359, {I(N_("Right"), "3818.dat")}),
      S("RARM", N_("Right arm:"), 0, 1401, 0, 0, -1, {15.552, 9, 0}, rightArm, x, 0, 359, {I(N_("Left"), "3819.dat")}),
      S("LHAND", N_("Left hand:"), 1405, 1402, 14, 0, 5, {-5.2, 18.761, -10.321}, hand, z, 0, 359, hands),
      S("RHAND", N_("Right hand:"), 1406, 1403, 14, 0, 6, {5.2, 18.761, -10.321}, hand, z, 0, 359, hands),
      S("LHANDA", N_("Left hand accessories:"), 1380, 1398, 0, 0, 7, {0, 0, -9}, handAcc, y, 0, 359, handAccs),
      S("RHANDA", N_("Right hand accessories:"), 1381, 1399, 0, 0, 8, {0, 0, -9}, handAcc, y, 0, 359, handAccs),
      S("LLEG", N_("Left leg:"), 1378, 1396, 0, 0, -1, {0, 44, 0}, id, x, -105, 65, leftLegs),
      S("RLEG", N_("Right leg:"), 1379, 1397, 0, 0, -1, {0, 44, 0}, id, x, -105, 65, rightLegs),
      S("LLEGA", N_("Left leg accessories:"), 1382, 0, 0, 0, 11, {}, id, none, 0, 0, leftLegAccs),
      S("RLEGA", N_("Right leg accessories:"), 1383, 0, 0, 0, 12, {}, id, none, 0, 0, rightLegAccs),
  };
}
}  // namespace

// Built on the first call and kept for the rest of the run. CMinifigCreator copies it at
// construction and reads it again in SetAngle, so changing the copy's angles never alters it.
const MinifigSlotTable& MinifigMasterTable() {
  static const MinifigSlotTable table = MakeTable();
  return table;
}
