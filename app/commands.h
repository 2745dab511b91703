#pragma once

// Each subcommand of the program; the return value is the process's exit code.
int runCommand(int argc, char** argv);
int validateContentCommand(int argc, char** argv);
int storeCommand(int argc, char** argv);
int benchCommand(int argc, char** argv);
int playCommand(int argc, char** argv);
int autoplayCommand(int argc, char** argv);
