#pragma once
// One row of the coin-store garage's vehicle table; fixed once made.
class CarDetails {
public:
    CarDetails(int id, int price, float speed, float breaks, float steer)
        : id(id), price(price), speed(speed), breaks(breaks), steer(steer) {}

    int ID() const { return id; }
    int PRICE() const { return price; }
    float SPEED() const { return speed; }
    float BREAKS() const { return breaks; }
    float STEER() const { return steer; }

private:
    int id;
    int price;
    float speed;
    float breaks;
    float steer;
};
