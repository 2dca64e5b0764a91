#include "app/CCtrlToolApp.h"

int main(int argc, char** argv) {
    return cam::CCtrlToolApp::Run(argc, argv);
}
