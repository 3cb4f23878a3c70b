// Numbers typed into the fields of both panels, with a point or a comma,
// run once in the C locale and once in a German one (LC_ALL as the test
// gets it, taken with setlocale as a host program would): what the fields
// take, and every matrix, Code text and file the program shows and writes,
// are the same.
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "window_fixture.h"

namespace panels_test {
namespace {

class TypedNumbersTest : public PanelsTest {
protected:
    static void SetUpTestSuite() {
        const char* wanted = std::getenv("LC_ALL");
        ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr)
            << "the locale " << (wanted ? wanted : "") << " is not there (./test.sh generates de_DE.UTF-8)";
        // A German run that fell back to C would prove nothing.
        if (wanted && std::strncmp(wanted, "de_DE", 5) == 0) {
            ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "no decimal comma in " << wanted;
        }
    }
};

struct TypedCase {
    const char* typed;
    bool taken;
    float value;       // when taken
    const char* text;  // the field shows afterwards
};

TEST_F(TypedNumbersTest, FieldsOfBothPanelsTakeACommaAsThePoint) {
    const TypedCase cases[] = {
        {"1,5", true, 1.5f, "1.5"}, {"-0,25", true, -0.25f, "-0.25"}, {"1e3", true, 1000, "1000"},
        {"0,5", true, 0.5f, "0.5"}, {",75", true, 0.75f, "0.75"},     {"2,50", true, 2.5f, "2.5"},
        {"1.5", true, 1.5f, "1.5"}, {"1,5e1", true, 15, "15"},        {"1,2,3", false, 0, ""},
        {"1,5,", false, 0, ""},     {"1.5,5", false, 0, ""},          {",", false, 0, ""},
    };
    create();
    struct Field {
        GLUI_EditText* field;
        const char* name;
    };
    const Field fields[] = {{txField, "Tx"},         {tyField, "Ty"},         {tzField, "Tz"},
                            {paramField1, "Radius"}, {paramField2, "Slices"}, {paramField3, "Stacks"}};
    for (const Field& f : fields) {
        for (const TypedCase& c : cases) {
            type(f.field, "7");
            ASSERT_EQ(f.field->get_float_val(), 7) << f.name;
            type(f.field, c.typed);
            // A text that is no number leaves the value before it.
            EXPECT_EQ(f.field->get_float_val(), c.taken ? c.value : 7) << f.name << " typed " << c.typed;
            EXPECT_EQ(f.field->get_text(), c.taken ? c.text : "7") << f.name << " typed " << c.typed;
        }
    }
}

TEST_F(TypedNumbersTest, MatricesCodeAndFilesKeepThePoint) {
    type(paramField1, "1,5");
    type(paramField2, "12");
    type(paramField3, "8,9");
    create();
    click(transformationsPanel, "Matrices");
    type(txField, "0,5");
    type(tyField, "-0,25");
    type(tzField, "1e3");
    EXPECT_EQ(rows(newMatrixCells), (std::vector<std::string>{"1 0 0 0.5", "0 1 0 -0.25", "0 0 1 1000", "0 0 0 1"}));
    doAndWait();
    chooseTransform("Rotate");  // about Y
    type(angleField, "22,5");
    doAndWait();
    EXPECT_EQ(rows(composedMatrixCells),
              (std::vector<std::string>{"0.92 0 0.38 383.15", "0 1 0 -0.25", "-0.38 0 0.92 923.69", "0 0 0 1"}));
    click(primitivesPanel, "Save");
    EXPECT_EQ(readFile("data.save"),
              "1 8 1.500000 12.000000 8.900000 0.000000\n"
              "2 1 0.000000 0.500000 -0.250000 1000.000000\n"
              "2 2 22.500000 0.000000 1.000000 0.000000\n");
    EXPECT_EQ(readFile("data.c"),
              "/*\n  data.c\n  generated automatically by the application Quorlen\n*/\n\n#include <GL/glut.h>\n"
              "\nvoid scene (void) {\n"
              "\n  glPushMatrix();\n"
              "    glRotatef (22.500,0.000,1.000,0.000);\n"
              "    glTranslatef(0.500,-0.250,1000.000);\n"
              "    glutSolidSphere(1.500,12,8);\n"
              "  glPopMatrix();\n"
              "}\n");
    click(transformationsPanel, "Code");
    EXPECT_EQ(codeText->get_text(),
              "  /* the call nearest the solid acts first */\n"
              "  glPushMatrix();\n"
              "    glRotatef (22.500,0.000,1.000,0.000);  /* step 2 */\n"
              "    glTranslatef(0.500,-0.250,1000.000);  /* step 1 */\n"
              "    glutSolidSphere(1.500,12,8);\n"
              "  glPopMatrix();");
}

}  // namespace
}  // namespace panels_test
