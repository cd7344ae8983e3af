#include "app/Converter.h"
#include "app/Startup.h"
#include "app/Unit1.h"

#include "platform/Application.h"

int main(int argc, char *argv[])
{
    // Conversions run without a window.
    if (isConverterCommand(argc, argv))
        return runConverter(argc, argv);

    Application app(argc, argv);
    setProgramArguments(app.arguments().mid(1));
    createForms();
    Form1->show();
    app.exec();
    destroyForms();
    return 0;
}
