/*
 * Runs either the converter or the windowed program and returns its result as the exit code.
 */
#include "app/Converter.h"
#include "app/Startup.h"

#include "platform/Application.h"

int main(int argc, char *argv[])
{
    // Conversions run without a window.
    if (isConverterCommand(argc, argv))
        return runConverter(argc, argv);

    Application app(argc, argv);
    return runProgram(app.arguments().mid(1));
}
