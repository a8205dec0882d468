// Kiv1 entry point for builds without the window libraries (no Qt): the program reports that it was built
// without its windows and where its program folder is.
#include <cstdio>

int main()
{
    std::printf("Kiv1 built. This build has no windows (Qt was not found).\n"
                "Program folder: %s\n", KIV_DATA_DIR);
    return 0;
}
