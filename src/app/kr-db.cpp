// Database tool: creates databases from the schema and runs SQL text through the data layer.
#include <cstdio>

int main(int argc, char** argv) {
    std::fprintf(stderr, "kr-db: not available yet\n");
    return 2;
}
