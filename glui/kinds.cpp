// One row for each kind of control, in the order of Kind: a new kind is a
// row here, its state struct and its functions.
#include "glui/glui_internal.h"

namespace glui_detail {

constexpr KindRow KINDS[KIND_COUNT] = {
    // kind, panel, font, stretch, hit, measure, place, paint: see KindRow.
    {Kind::Panel, true, false, Stretch::WhenLeftAligned, Hit::Middle, measurePanel, placePanel, paintPanel},
    {Kind::Rollout, true, false, Stretch::WhenLeftAligned, Hit::Header, measureRollout, placeRollout, paintRollout},
    {Kind::RadioGroup, true, false, Stretch::Never, Hit::Middle, measurePanel, placePanel, paintPanel},
    {Kind::RadioButton, false, false, Stretch::Never, Hit::Middle, measureRadioButton, nullptr, paintRadioButton},
    {Kind::EditText, false, false, Stretch::Never, Hit::Middle, measureField, nullptr, paintField},
    {Kind::Button, false, false, Stretch::Never, Hit::Middle, measureButton, nullptr, paintButton},
    {Kind::StaticText, false, true, Stretch::Never, Hit::Middle, measureStaticText, nullptr, paintStaticText},
    {Kind::TextBox, false, true, Stretch::Always, Hit::Middle, measureTextBox, nullptr, paintTextBox},
    {Kind::List, false, false, Stretch::Always, Hit::Middle, measureList, nullptr, paintList},
    {Kind::Column, false, false, Stretch::Never, Hit::Middle, measureColumn, nullptr, paintColumn},
    {Kind::Separator, false, false, Stretch::Always, Hit::Middle, measureSeparator, nullptr, paintSeparator},
};

namespace {

constexpr bool inOrder() {
    for (int i = 0; i < KIND_COUNT; ++i)
        if (static_cast<int>(KINDS[i].kind) != i) return false;
    return true;
}
static_assert(inOrder(), "KINDS lists the kinds in the order of Kind");

}  // namespace

}  // namespace glui_detail
