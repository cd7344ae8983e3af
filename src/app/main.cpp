#include "app/Startup.h"
#include "app/Unit1.h"

#include "platform/Application.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    createForms();
    Form1->show();
    app.exec();
    destroyForms();
    return 0;
}
