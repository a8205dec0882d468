#pragma once
// Each structure of a solved model in balance as a whole, checked with numbers its solution did not make:
// the loads as typed (joint loads, and span loads integrated from their own description: intensities,
// extents and places over the member, never the elements' fixed-end forces) against what holds the
// structure (its supports' reactions, and in Kiv1 the push of each foundation bed worked out from the
// settlements), per loading, along the three axes and in moments about the three axes through the
// structure's middle.
//
// Why. The joints' balance (joint_balance.h) adds end forces made from the same element terms the solution
// was made with: a wrong fixed-end force is carried by the solution and balanced by the end forces alike,
// and a support's reaction is whatever that balance leaves. The loads as typed know nothing of those
// terms: where the fixed-end forces do not deliver what the span loads are, the supports' reactions part
// from the loads.
//
// The shares of the loads a run takes out before the solution along the free motions no load drives
// (loads_on_free_motions.h) are what the structure does not carry of its loads as typed: counted, but only
// as far as the typing can turn the loads (AllowShares); a share beyond that parts the structure as well.
//
// Standard library only; both analyses feed it in their own axes and signs (one for loads and holding alike).

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/separate_structures.h"
#include "platform/mechanics/vector3.h"

#include <vector>

namespace platform::mechanics {

class StructureStatics {
public:
    // The structures of `structures`, loadings 1..loadings.
    StructureStatics(const SeparateStructures& structures, int loadings);

    // A load as typed on structure k: a force at a place and a couple. Places outside the ranges are ignored.
    void AddLoad(int structure, int loading, const Vector3& at, const Vector3& force, const Vector3& couple = {});
    // What holds the structure there: a support's reaction on it, a bed's push on it.
    void AddHolding(int structure, int loading, const Vector3& at, const Vector3& force, const Vector3& couple = {});
    // A share of the loads taken out before the solution: the structure carried its loads less this.
    void AddShareTakenOut(int structure, int loading, const Vector3& at, const Vector3& force, const Vector3& couple = {});
    // The largest turn (rad) the typing can give the structure's elements, which turns its loads against it
    // by as much: the shares taken out may reach that of its loads, and their rounding (LoadRounding).
    void AllowShares(int structure, double turn);
    // A joint load at `place` typed to its digits: the shares taken out may reach `force` (t) of its force and
    // `moment` (tm) of its moment beside that (TypedJointLoad's forceTyping and momentTyping).
    void AllowTypedLoad(int structure, int loading, const Vector3& place, double force, double moment);
    // What the program's own measure of a load can leave of it beside the description (Kiv3D's element
    // lengths rounded to 0.01 mm): up to `force` (t) of its force and `moment` (tm) of its moment.
    void AllowRounding(int structure, int loading, double force, double moment);

    struct Parting {
        int Structure = 0;
        int Loading = 0;
        int Direction = 0;  // 1..3 forces along the axes, 4..6 moments about them through the middle
        double Loads = 0;   // the loads as typed, less the shares counted
        double Holding = 0; // what holds the structure
        bool Shares = false;  // the shares taken out turn the loads further than the typing can
    };
    // Per loading, the structure and direction furthest beyond StaticsRatio of the structure's forces (the
    // magnitudes of its loads and holding forces, forces and moments measured together through its size),
    // shares beyond the typing first; none where every structure balances. A sum that is no number parts.
    std::vector<Parting> Partings() const;

private:
    struct Sums {
        Vector3 force{}, moment{};
        double forceSize = 0, momentSize = 0;
        void add(const Vector3& r, const Vector3& f, const Vector3& couple);
    };
    struct Loading {
        Sums loads, holding, shares;
        double roundingForce = 0, roundingMoment = 0;
        double typedForce = 0, typedMoment = 0;
    };
    Loading* at(int structure, int loading);

    const SeparateStructures& structures_;
    int loadings_;
    std::vector<Loading> sums_;
    std::vector<double> turn_;
};

}  // namespace platform::mechanics
