#include <QApplication>

#include "model/mdlfilebin.h"
#include "platform/linux/LinuxServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::LinuxServices linux;
    platform::install(linux.all());
    model::InitProgramValues();
    return 0;
}
