#include "model/MinifigSlots.h"

#include "platform/StringTable.h"

namespace {
using List = std::vector<MinifigInfo>;

MinifigInfo I(const char* description, const char* file, CVector3 offset = {},
              CMatrix3 matrix = CMatrix3::Identity()) {
  MinifigInfo info;
  info.description = description;
  info.file = file;
  info.offset = offset;
  info.matrix = matrix;
  return info;
}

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
  const CMatrix3 leftArm(0.985, -0.17, 0, 0.17, 0.985, 0, 0, 0, 1);
  const CMatrix3 rightArm(0.985, 0.17, 0, -0.17, 0.985, 0, 0, 0, 1);
  const CMatrix3 hand(1, 0, 0, 0, 0.707, -0.707, 0, 0.707, 0.707);
  const CMatrix3 handAcc(1, 0, 0, 0, 0.97, -0.242, 0, 0.242, 0.97);
  const CVector3 none, y(0, 1, 0), x(1, 0, 0), z(0, 0, 1);
  const List hats = {I("None", ""),
                     I("Cap", "4485.dat"),
                     I("Construction Helmet", "3833.dat"),
                     I("Police hat", "3624.dat"),
                     I("Castle Helmet with Chin-Guard", "3896.DAT"),
                     I("Castle Helmet with Neck Protector", "3844.DAT"),
                     I("Helmet", "2446.DAT"),
                     I("Wizards Hat", "6131.DAT")};
  const List heads = {I("Stud Hollow", "3626B.dat"),
                      I("Stud Solid", "3626A.dat"),
                      I("Grin and Eyebrows Pattern", "3626BP05.dat"),
                      I("Grin and Pointed Moustache Pattern", "3626BP03.dat"),
                      I("Grin and Sunglasses Pattern", "3626BP04.dat"),
                      I("Grin Pattern", "3626BP01.dat"),
                      I("Woman Pattern", "3626BP02.dat")};
  const List necks = {I("None", ""), I("Jet pack", "4736.dat"), I("Vest", "3840.DAT")};
  const List bodies = {I("Plain", "973.dat"),
                       I("Airplane Logo Pattern", "973P16.DAT"),
                       I("Blacktron I Pattern", "973P52.DAT"),
                       I("Blacktron II Pattern", "973P51.DAT"),
                       I("Castle Chainmail Pattern", "973P41.DAT"),
                       I("Castle Red/Gray Pattern", "973P47.DAT"),
                       I("Dungarees Pattern", "973p1a.dat"),
                       I("Gold Ice Planet Pattern", "973P61.DAT"),
                       I("Horizontal Stripes Pattern", "973p1d.dat"),
                       I("MTron Logo Pattern", "973P68.DAT"),
                       I("Pirate Stripes Pattern (Blue/Cream)", "973P32.DAT"),
                       I("Pirate Stripes Pattern (Red/Black)", "973P33.DAT"),
                       I("Pirate Stripes Pattern (Red/Cream)", "973P31.DAT"),
                       I("Red V-Neck and Buttons Pattern", "973P17.DAT"),
                       I("Robot Pattern", "973P63.DAT"),
                       I("'S' Logo Pattern", "973P14.DAT"),
                       I("Shell Logo Pattern", "973P60.DAT"),
                       I("Silver Ice Planet Pattern", "973P62.DAT"),
                       I("Suit and Tie Pattern", "973P18.DAT"),
                       I("Train Chevron Pattern", "973P19.DAT"),
                       I("Vertical Striped Blue/Red Pattern", "973P02.DAT"),
                       I("Vertical Striped Red/Blue Pattern", "973P01.DAT")};
  // The library has given the hips, arms, hands, legs and some accessories new numbers; the old
  // files are stubs "~Moved to" the new ones, or obsolete, and the current parts sit in the same
  // place (the hips and legs keep their origin at the hip joint). The dungarees and the stripes
  // torsos now come with their pattern in its own colours, the first of their kind listed here.
  const List hips = {I("Hips", "3815b.dat"), I("Robot Hips", "3815bp63.dat")};
  const List hands = {I("Hand", "3820.dat")};
  const List handAccs = {I("None", ""), I("Knive", "44658.dat"), I("Harpoon", "57467.dat", {0, 28, 0})};
  const List leftLegs = {I("Plain", "3816c.dat"), I("Robot", "3816cp63.dat"), I("Wooden", "2532.dat")};
  const List rightLegs = {I("Plain", "3817c.dat"), I("Robot", "3817cp63.dat"),
                          I("Wooden", "2532.dat", {}, CMatrix3(-1, 0, 0, 0, 1, 0, 0, 0, -1))};
  const List leftLegAccs = {I("None", ""), I("Flipper", "59275a.dat", {-10, 28, 0}),
                            I("Ski", "6120.dat", {-10, 28, 0})};
  const List rightLegAccs = {I("None", ""), I("Flipper", "59275a.dat", {10, 28, 0}),
                             I("Ski", "6120.dat", {10, 28, 0})};
  // The slots are named as the viewer sees the figure, the arm entries by the part they place: the
  // figure's right arm is on the viewer's left.
  return {
      S("HATS", N_("Hat / Hairpiece:"), 1374, 1394, 1, 1, 1, {0, 0, 0}, id, y, 0, 359, hats),
      S("HEAD", N_("Head:"), 1375, 1395, 14, 2, -1, {0, -24, 0}, id, y, 0, 359, heads),
      S("NECK", N_("Neck:"), 1376, 0, 0, 0, -1, {}, id, none, 0, 0, necks),
      S("BODY", N_("Torso:"), 1377, 0, 0, 0, -1, {}, id, none, 0, 0, bodies),
      S("BODY2", N_("Hips:"), 1404, 0, 0, 0, -1, {0, 32, 0}, id, none, 0, 0, hips),
      S("LARM", N_("Left arm:"), 0, 1400, 0, 0, -1, {-15.552, 9, 0}, leftArm, x, 0, 359, {I("Right", "3818.dat")}),
      S("RARM", N_("Right arm:"), 0, 1401, 0, 0, -1, {15.552, 9, 0}, rightArm, x, 0, 359, {I("Left", "3819.dat")}),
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

const MinifigSlotTable& MinifigMasterTable() {
  static const MinifigSlotTable table = MakeTable();
  return table;
}
