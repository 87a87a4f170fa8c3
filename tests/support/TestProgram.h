#pragma once
// What every test program does in its main: one QApplication on the platform the environment
// names, the program's resources, GoogleTest, and the check that no test leaves a window open.
int RunTestProgram(int argc, char** argv);
