// Rides every shipped bike and car headless and writes the feel report (`make feel`).
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "bench/feel/FeelGoals.h"
#include "bench/feel/FeelReport.h"
#include "vehicles/BikeChoice.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Rides the shipped bikes and cars and writes the feel report"};
    std::string out;
    int starts = feel::kGoalValues.throttleStarts;
    app.add_option("--report", out, "the Markdown file to write (also printed)");
    app.add_option("--starts", starts, "starts tried at plain full throttle");
    CLI11_PARSE(app, argc, argv);
    rt::Log::setEcho(false);
    std::vector<feel::BikeFigures> bikes;
    for (int bike = 0; bike < bikes::kCount; ++bike) {
        std::cerr << "bike " << bike << "...\n";
        bikes.push_back(feel::measureBike(bike, starts));
    }
    std::vector<feel::CarFigures> cars;
    for (const feel::CarModel& car : feel::shippedCars()) {
        std::cerr << car.name << "...\n";
        cars.push_back(feel::measureCar(car));
    }
    const std::string text = feel::report(bikes, cars);
    std::cout << text;
    if (!out.empty()) std::ofstream(out) << text;
    return 0;
}
