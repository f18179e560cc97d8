#include <cstdio>

int main() {
  std::puts("chestfall");
  return 0;
}
