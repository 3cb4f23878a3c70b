// What a type choice does to one field of either panel.
#include "panels/internal.h"

void setField(GLUI_EditText* field, bool enabled, float value, const char* label) {
    if (enabled)
        field->enable();
    else
        field->disable();
    field->set_float_val(value);
    field->set_name(label);
}
