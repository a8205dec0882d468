// Small model files written by hand, which the window tests open through the file browser.
#pragma once

#include <string>

namespace test_support {

// A plane frame written by hand in the ".KV1" layout: a column 1-2 and a beam 2-3.
inline std::string PlaneFrameText()
{
    std::string t = "PORTAL, HAND WRITTEN\r\n";
    t += "3,2,2,0,4,1000,2100000\r\n";
    t += "1.4,1.6,0,0\r\n1,0,1,0\r\n.9,0,1.3,0\r\n";
    for (int k = 4; k <= 9; ++k) t += "0,0,0,0\r\n";
    t += "1,1,1,1\r\n";
    t += "0,0,0,0,1,1\r\n0,3,0,0,0,0\r\n6,3,0,0,3,1\r\n";
    t += "7,2,5,2,3,4,0,0,0,0,0,0\r\n";
    t += "1,0,0,0,0,0,0,0,0,0,0,0\r\n";
    t += "C1\r\nIPE 200\r\n1,2,0,0,22,0,0,28.5,1940,0,0,2,0,0\r\n";
    t += "B1\r\nIPE300\r\n2,3,0,1,42,90,2,53.8,8360,0,1,0,1,0\r\n";
    t += "ZATI\r\nKAR\r\nRUZGAR\r\nDEPREM\r\n";
    // Joint 2 loaded: M, Px, Py for each of the four load cases.
    t += " 2 \r\n0,5,-1\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n";
    return t;
}

// A small ".S2K" file written by hand: two columns and a beam in metres and tonnes.
inline std::string S2kText()
{
    return "SYSTEM\r\n"
           "  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=TON\r\n"
           "JOINT\r\n"
           "1 X=0 Y=0 Z=0\r\n"
           "2 X=0 Y=0 Z=4\r\n"
           "3 X=5 Y=0 Z=4\r\n"
           "4 X=5 Y=0 Z=0\r\n"
           "RESTRAINT\r\n"
           "ADD=1 DOF=U1,U2,U3,R1,R2,R3\r\n"
           "ADD=4 DOF=U1,U2,U3,R1,R2,R3\r\n"
           "FRAME SECTION\r\n"
           "NAME=30x50 MAT=C20 SH=R T=0.5,0.3 A=0.15 J=0. I=0.003125,0.001125 AS=0,0\r\n"
           "FRAME\r\n"
           "1 J=1,2 SEC=30x50\r\n"
           "2 J=2,3 SEC=30x50\r\n"
           "3 J=4,3 SEC=30x50\r\n"
           "END\r\n";
}

}  // namespace test_support
