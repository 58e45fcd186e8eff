#include "app/AppMain.h"

int main(int argc, char **argv)
{
    return hb::runHeatboard(argc, argv);
}
