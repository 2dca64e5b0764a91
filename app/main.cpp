/*
 * Hands the arguments to ToolApplication::Run and returns its result as exit status.
 */
#include "app/ToolApplication.h"

int main(int argc, char** argv) {
    return cam::ToolApplication::Run(argc, argv);
}
