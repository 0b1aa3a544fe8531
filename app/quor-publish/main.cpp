/*
 * Hands the arguments after the program name to RunPublishCommand and exits with its code.
 */
#include <iostream>

#include "app/quor-publish/PublishCommand.h"

int main(int argc, char** argv) {
  return quor::RunPublishCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
